// The blur pass of color_tex0_blur written to one channel: the luminance of the result (Rec. 601 weights)
// in all four channels.
#include "BlurTaps.hlsli"

float4 main(float4 position : SV_Position, float4 colour : COLOR0, float2 uv : TEXCOORD0) : SV_Target0
{
    float luminance = dot((BlurredTexel(uv) * colour).rgb, float3(0.299, 0.587, 0.114));
    return float4(luminance, luminance, luminance, luminance);
}
