// The 2D batch vertex placed by a model-view-projection transform; colour and texture coordinate pass
// through.
#include "ScreenVertex.hlsli"

struct VertexOut {
    float4 position : SV_Position;
    float4 colour : COLOR0;
    float2 uv : TEXCOORD0;
};

VertexOut main(VertexIn input)
{
    VertexOut output;
    output.position = TransformedPosition(input.position);
    output.colour = input.colour;
    output.uv = input.uv;
    return output;
}
