// One pass of a separable Gaussian blur of the tinted texture.
#include "BlurTaps.hlsli"

float4 main(float4 position : SV_Position, float4 colour : COLOR0, float2 uv : TEXCOORD0) : SV_Target0
{
    return BlurredTexel(uv) * colour;
}
