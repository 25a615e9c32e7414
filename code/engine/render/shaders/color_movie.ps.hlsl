// Movie frames: three planes of the decoded picture, luma in slot 0 and the two chroma planes in slots 1
// and 2 (one channel each, chroma at any size), converted from studio-range Rec. 601 YCbCr to RGB and
// tinted by the vertex colour.
Texture2D lumaPlane : register(t0);
Texture2D blueDifferencePlane : register(t1);
Texture2D redDifferencePlane : register(t2);
SamplerState lumaSampler : register(s0);
SamplerState blueDifferenceSampler : register(s1);
SamplerState redDifferenceSampler : register(s2);

float4 main(float4 position : SV_Position, float4 colour : COLOR0, float2 uv : TEXCOORD0) : SV_Target0
{
    float y = (lumaPlane.Sample(lumaSampler, uv).r - 16.0 / 255.0) * (255.0 / 219.0);
    float cb = (blueDifferencePlane.Sample(blueDifferenceSampler, uv).r - 128.0 / 255.0) * (255.0 / 224.0);
    float cr = (redDifferencePlane.Sample(redDifferenceSampler, uv).r - 128.0 / 255.0) * (255.0 / 224.0);
    float3 rgb = float3(y + 1.402 * cr, y - 0.344136 * cb - 0.714136 * cr, y + 1.772 * cb);
    return float4(saturate(rgb), 1.0) * colour;
}
