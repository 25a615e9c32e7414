// Second anti-aliasing pass over the frame that the first pass wrote (colour with luminance in alpha),
// read through a bilinear sampler. The 112-byte block, as float4 rows:
//   0 (1/w, 1/h, 0, 0)                   2 (-2/w, -2/h, 2/w, 2/h)   4 (1, -1, 0.25, -0.25)
//   1 (-0.5/w, -0.5/h, 0.5/w, 0.5/h)     3 (8/w, 8/h, -4/w, -4/h)   5 (sub-pixel 0.75, threshold 0.125, minimum 0.0625, 0)
//   6 (sharpness, threshold, minimum threshold, 0) for the short form used here.
// The filter finds the local edge direction from the luminance of the four pixel corners around the
// sample point, then averages two taps along the edge at half a pixel and, where that stays within the
// local luminance range, two more taps further out (the distance set by the sharpness). Flat areas,
// whose luminance range stays under the thresholds, keep their pixel. The frame is written back opaque:
// the first pass replaced its alpha by luminance.
cbuffer FxaaConstants : register(b0)
{
    float4 frameStep;
    float4 cornerOffsets;
    float4 farOffsets;
    float4 unusedWideOffsets;
    float4 unusedDirections;
    float4 qualitySettings;
    float4 shortSettings;
};

Texture2D frame : register(t0);
SamplerState frameSampler : register(s0);

float4 Fetch(float2 uv)
{
    return frame.SampleLevel(frameSampler, uv, 0.0);
}

float4 main(float4 position : SV_Position, float2 uv : TEXCOORD0) : SV_Target0
{
    float sharpness = shortSettings.x;
    float threshold = shortSettings.y;
    float minimumThreshold = shortSettings.z;

    float lumaNorthWest = Fetch(uv + cornerOffsets.xy).a;
    float lumaSouthWest = Fetch(uv + cornerOffsets.xw).a;
    float lumaNorthEast = Fetch(uv + cornerOffsets.zy).a;
    float lumaSouthEast = Fetch(uv + cornerOffsets.zw).a;
    float4 centre = Fetch(uv);
    float lumaCentre = centre.a;

    float lumaMax = max(max(lumaNorthWest, lumaSouthWest), max(lumaNorthEast, lumaSouthEast));
    float lumaMin = min(min(lumaNorthWest, lumaSouthWest), min(lumaNorthEast, lumaSouthEast));
    float rangeMax = max(lumaMax, lumaCentre);
    float rangeMin = min(lumaMin, lumaCentre);
    if (rangeMax - rangeMin < max(minimumThreshold, rangeMax * threshold))
        return float4(centre.rgb, 1.0);

    // Perpendicular to the luminance gradient: the direction along the edge.
    float southWestToNorthEast = lumaSouthWest - lumaNorthEast;
    float southEastToNorthWest = lumaSouthEast - lumaNorthWest;
    float2 direction = float2(southWestToNorthEast + southEastToNorthWest, southWestToNorthEast - southEastToNorthWest);
    float length2 = dot(direction, direction);
    if (length2 <= 0.0)
        return float4(centre.rgb, 1.0);
    float2 near = direction * rsqrt(length2);

    float4 nearSum = Fetch(uv - near * cornerOffsets.zw) + Fetch(uv + near * cornerOffsets.zw);

    float shortest = min(abs(near.x), abs(near.y)) * sharpness;
    float2 far = shortest > 0.0 ? clamp(near / shortest, -2.0, 2.0) : near * 2.0;
    float4 farSum = Fetch(uv - far * farOffsets.zw) + Fetch(uv + far * farOffsets.zw);

    float4 wide = nearSum * 0.25 + farSum * 0.25;
    float4 result = (wide.a < lumaMin || wide.a > lumaMax) ? nearSum * 0.5 : wide;
    return float4(result.rgb, 1.0);
}
