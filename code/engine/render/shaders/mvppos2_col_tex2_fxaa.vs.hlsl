// The vertex of the anti-aliasing pass: placed like the plain transformed vertex, but the filtered frame
// is written back as it is, so the vertex colour is not passed on.
#include "ScreenVertex.hlsli"

struct VertexOut {
    float4 position : SV_Position;
    float2 uv : TEXCOORD0;
};

VertexOut main(VertexIn input)
{
    VertexOut output;
    output.position = TransformedPosition(input.position);
    output.uv = input.uv;
    return output;
}
