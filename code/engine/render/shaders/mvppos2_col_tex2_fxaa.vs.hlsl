// The vertex of the anti-aliasing pass: placed like the plain transformed vertex, but the filtered frame
// is written back as it is, so the vertex colour is not passed on.
cbuffer VertexConstants : register(b0)
{
    float4 transformRows[4];
    float4 vertexValues;
};

struct VertexIn {
    float2 position : POSITION;
    float4 colour : COLOR0;
    float2 uv : TEXCOORD0;
};

struct VertexOut {
    float4 position : SV_Position;
    float2 uv : TEXCOORD0;
};

VertexOut main(VertexIn input)
{
    VertexOut output;
    output.position = input.position.x * transformRows[0] + input.position.y * transformRows[1] + transformRows[3];
    output.uv = input.uv;
    return output;
}
