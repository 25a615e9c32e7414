// The blur pass of color_tex0_blur (same 144-byte block: texel step, tap count, 16 taps of {offset,
// weight}), written to one channel: the luminance of the result (Rec. 601 weights) in all four channels.
cbuffer BlurConstants : register(b0)
{
    float4 blurValues[9];
};

Texture2D image : register(t0);
SamplerState imageSampler : register(s0);

float BlurValue(int index)
{
    return blurValues[index >> 2][index & 3];
}

float4 main(float4 position : SV_Position, float4 colour : COLOR0, float2 uv : TEXCOORD0) : SV_Target0
{
    float2 step = float2(BlurValue(0), BlurValue(1));
    float tapCount = BlurValue(2);
    float4 sum = image.SampleLevel(imageSampler, uv, 0.0) * BlurValue(4);
    for (int tap = 1; tap < 16; ++tap) {
        if (float(tap) >= tapCount)
            break;
        float2 offset = step * BlurValue(3 + 2 * tap);
        float weight = BlurValue(4 + 2 * tap);
        sum += (image.SampleLevel(imageSampler, uv + offset, 0.0) + image.SampleLevel(imageSampler, uv - offset, 0.0)) * weight;
    }
    float luminance = dot((sum * colour).rgb, float3(0.299, 0.587, 0.114));
    return float4(luminance, luminance, luminance, luminance);
}
