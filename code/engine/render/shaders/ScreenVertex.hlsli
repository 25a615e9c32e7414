// The engine's 2D batch vertex and the vertex block every screen vertex program reads: four transform
// rows for a row vector, then four values for programs that place vertices in target pixels.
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

// clip = x * row 0 + y * row 1 + row 3: the vertex has no z, so row 2 is unused.
float4 TransformedPosition(float2 position)
{
    return position.x * transformRows[0] + position.y * transformRows[1] + transformRows[3];
}
