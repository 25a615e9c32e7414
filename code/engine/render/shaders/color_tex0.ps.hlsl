// Plain textured colour: the texture of slot 0 tinted by the vertex colour.
Texture2D image : register(t0);
SamplerState imageSampler : register(s0);

float4 main(float4 position : SV_Position, float4 colour : COLOR0, float2 uv : TEXCOORD0) : SV_Target0
{
    return image.Sample(imageSampler, uv) * colour;
}
