// Colour without alpha: the tinted texture's red, green and blue with alpha forced to one.
Texture2D image : register(t0);
SamplerState imageSampler : register(s0);

float4 main(float4 position : SV_Position, float4 colour : COLOR0, float2 uv : TEXCOORD0) : SV_Target0
{
    return float4((image.Sample(imageSampler, uv) * colour).rgb, 1.0);
}
