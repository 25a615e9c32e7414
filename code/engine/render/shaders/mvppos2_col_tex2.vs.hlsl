// The engine's 2D batch vertex placed by a model-view-projection transform. The transform arrives as four
// rows for a row vector (clip = x * row 0 + y * row 1 + row 3; the vertex has no z, so row 2 is unused);
// colour and texture coordinate pass through.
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
    float4 colour : COLOR0;
    float2 uv : TEXCOORD0;
};

VertexOut main(VertexIn input)
{
    VertexOut output;
    output.position = input.position.x * transformRows[0] + input.position.y * transformRows[1] + transformRows[3];
    output.colour = input.colour;
    output.uv = input.uv;
    return output;
}
