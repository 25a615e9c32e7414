// One channel with alpha: the luminance of the tinted texture (Rec. 601 weights) in red, green and blue,
// its alpha kept.
Texture2D image : register(t0);
SamplerState imageSampler : register(s0);

float4 main(float4 position : SV_Position, float4 colour : COLOR0, float2 uv : TEXCOORD0) : SV_Target0
{
    float4 texel = image.Sample(imageSampler, uv) * colour;
    float luminance = dot(texel.rgb, float3(0.299, 0.587, 0.114));
    return float4(luminance, luminance, luminance, texel.a);
}
