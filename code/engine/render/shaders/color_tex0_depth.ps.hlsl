// Depth as colour: the depth value that the depth target's shader view gives in its first channel, in
// all four channels.
Texture2D depthImage : register(t0);
SamplerState depthSampler : register(s0);

float4 main(float4 position : SV_Position, float4 colour : COLOR0, float2 uv : TEXCOORD0) : SV_Target0
{
    float depth = depthImage.Sample(depthSampler, uv).r;
    return float4(depth, depth, depth, depth);
}
