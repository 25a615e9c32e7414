// First anti-aliasing pass: the frame's colour with its luminance (Rec. 601 weights) stored in alpha,
// where the second pass reads it, so that each of its taps is one fetch.
Texture2D image : register(t0);
SamplerState imageSampler : register(s0);

float4 main(float4 position : SV_Position, float4 colour : COLOR0, float2 uv : TEXCOORD0) : SV_Target0
{
    float3 rgb = image.Sample(imageSampler, uv).rgb;
    return float4(rgb, dot(rgb, float3(0.299, 0.587, 0.114)));
}
