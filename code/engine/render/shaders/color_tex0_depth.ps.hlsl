// Depth as colour, in all four channels. The emulation stores depth reversed (1 - z, so that the far
// plane clears to 0), and a copy gives the game the depth it wrote: 1 minus what the depth target's
// shader view reads in its first channel.
Texture2D depthImage : register(t0);
SamplerState depthSampler : register(s0);

float4 main(float4 position : SV_Position, float4 colour : COLOR0, float2 uv : TEXCOORD0) : SV_Target0
{
    float depth = 1.0 - depthImage.Sample(depthSampler, uv).r;
    return float4(depth, depth, depth, depth);
}
