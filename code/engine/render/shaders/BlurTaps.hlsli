// The blur passes' 144-byte block, as consecutive floats: the texel step (x, y) that one unit of tap
// offset moves, the tap count, then 16 taps of {offset, weight}. Tap 0 is the centre, read once; every
// other tap is read on both sides of it. Taps past the count, or past 16, are not read.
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

float4 BlurredTexel(float2 uv)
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
    return sum;
}
