// The 2D batch vertex given in target pixels: the four values after the transform rows scale and offset
// it into clip space (clip.xy = position * values.xy + values.zw, z 0, w 1), so a caller that draws in
// pixels needs no matrix. Colour and texture coordinate pass through.
#include "ScreenVertex.hlsli"

struct VertexOut {
    float4 position : SV_Position;
    float4 colour : COLOR0;
    float2 uv : TEXCOORD0;
};

VertexOut main(VertexIn input)
{
    VertexOut output;
    output.position = float4(input.position * vertexValues.xy + vertexValues.zw, 0.0, 1.0);
    output.colour = input.colour;
    output.uv = input.uv;
    return output;
}
