// Pixel stage of the generated pipelines: the console's combiner stages, alpha test, constant
// destination alpha and fog. Colours are kept in 0..1 units; registers may leave that range as the
// console's signed registers do.

cbuffer PixelConstants : register(b0)
{
    float4 tevRegisters[4];   // PREV, REG0, REG1, REG2
    float4 konstColor[4];
    float4 alphaValues;       // destination alpha, alpha references 0 and 1
    float4 indMatrixRow0[3];  // m00, m01, m02, 2^scale
    float4 indMatrixRow1[3];  // m10, m11, m12
    float4 fogRange;          // start, end - start, near, far - near
    float4 fogColor;
};

<!-- BEGIN: inTexture -->
Texture2D texture$(inTextureNo) : register(t$(inTextureNo));
SamplerState sampler$(inTextureNo) : register(s$(inTextureNo));
<!-- END: inTexture -->

struct PixelInput
{
    float4 position : SV_Position;
    float4 color0 : COLOR0;
    float4 color1 : COLOR1;
<!-- BEGIN: inNormal -->
    float3 normal : NORMAL0;
<!-- END: inNormal -->
<!-- BEGIN: inTexCoord -->
    float3 texCoord$(inTexCoordNo) : TEXCOORD$(inTexCoordNo);
<!-- END: inTexCoord -->
<!-- BEGIN: inEyeSpacePos -->
    float4 eyeSpacePos : POSITION0;
<!-- END: inEyeSpacePos -->
};

struct PixelOutput
{
    float4 color0 : SV_Target0;
<!-- BEGIN: outColor1 -->
    float4 color1 : SV_Target1;
<!-- END: outColor1 -->
};

// The rasterised colour of a stage's channel code minus 4: colour channel 0 (codes 0, 2, 4), channel 1
// (1, 3, 5); the zero channel and "none" read zero.
float4 Rasterized(PixelInput input, int n)
{
    if (n == 0 || n == -4 || n == -2)
        return input.color0;
    if (n == 1 || n == -3 || n == -1)
        return input.color1;
    return float4(0.0, 0.0, 0.0, 0.0);
}

// The 8-bit value the console's comparisons see.
float3 Bytes(float3 v)
{
    return round(saturate(v) * 255.0);
}

float Bytes(float v)
{
    return round(saturate(v) * 255.0);
}

PixelOutput main(PixelInput input)
{
    float2 uv[8] = { float2(0.0, 0.0), float2(0.0, 0.0), float2(0.0, 0.0), float2(0.0, 0.0),
                     float2(0.0, 0.0), float2(0.0, 0.0), float2(0.0, 0.0), float2(0.0, 0.0) };
<!-- BEGIN: inTexCoordNorm -->
    uv[$(inTexCoordNo)] = input.texCoord$(inTexCoordNo).z != 0.0
        ? input.texCoord$(inTexCoordNo).xy / input.texCoord$(inTexCoordNo).z : input.texCoord$(inTexCoordNo).xy;
<!-- END: inTexCoordNorm -->
    float4 prev = tevRegisters[0];
    float4 reg0 = tevRegisters[1];
    float4 reg1 = tevRegisters[2];
    float4 reg2 = tevRegisters[3];
    float4 last = prev;

<!-- BEGIN: stage -->
    {
        float4 tex = float4(0.0, 0.0, 0.0, 0.0);
<!-- BEGIN: tex -->
        {
            float2 coord = uv[$(texCoordNo)];
<!-- BEGIN: indirect -->
            {
                float2 indirectUv = uv[$(texCoordNoIndirect)];
<!-- BEGIN: scaleS -->
                indirectUv.x *= $(scaleS);
<!-- END: scaleS -->
<!-- BEGIN: scaleT -->
                indirectUv.y *= $(scaleT);
<!-- END: scaleT -->
                // Offsets in texels come from the alpha, blue and green bytes of the indirect texture.
                float3 offsetBytes = texture$(texNoIndirect).Sample(sampler$(texNoIndirect), indirectUv).abg * 255.0;
<!-- BEGIN: signedOffset -->
                offsetBytes -= 128.0;
<!-- END: signedOffset -->
                float2 offset = float2(0.0, 0.0);
<!-- BEGIN: offsetScale -->
                offset = float2(dot(indMatrixRow0[$(matrixSel)].xyz, offsetBytes),
                                dot(indMatrixRow1[$(matrixSel)].xyz, offsetBytes)) * indMatrixRow0[$(matrixSel)].w;
<!-- END: offsetScale -->
                float width, height;
                texture$(texNo).GetDimensions(width, height);
                offset /= float2(max(width, 1.0), max(height, 1.0));
<!-- BEGIN: replace -->
                coord = offset;
<!-- END: replace -->
<!-- BEGIN: modify -->
                coord += offset;
<!-- END: modify -->
            }
<!-- END: indirect -->
<!-- BEGIN: direct -->
            tex = texture$(texNo).Sample(sampler$(texNo), coord);
<!-- END: direct -->
        }
<!-- END: tex -->
        float3 colorArgA = float3(0.0, 0.0, 0.0), colorArgB = colorArgA, colorArgC = colorArgA, colorArgD = colorArgA;
        float alphaArgA = 0.0, alphaArgB = 0.0, alphaArgC = 0.0, alphaArgD = 0.0;
<!-- BEGIN: arg -->
<!-- BEGIN: CC_CPREV -->
        colorArg$(argName) = prev.rgb;
<!-- END: CC_CPREV -->
<!-- BEGIN: CC_APREV -->
        colorArg$(argName) = prev.aaa;
<!-- END: CC_APREV -->
<!-- BEGIN: CC_C0 -->
        colorArg$(argName) = reg0.rgb;
<!-- END: CC_C0 -->
<!-- BEGIN: CC_A0 -->
        colorArg$(argName) = reg0.aaa;
<!-- END: CC_A0 -->
<!-- BEGIN: CC_C1 -->
        colorArg$(argName) = reg1.rgb;
<!-- END: CC_C1 -->
<!-- BEGIN: CC_A1 -->
        colorArg$(argName) = reg1.aaa;
<!-- END: CC_A1 -->
<!-- BEGIN: CC_C2 -->
        colorArg$(argName) = reg2.rgb;
<!-- END: CC_C2 -->
<!-- BEGIN: CC_A2 -->
        colorArg$(argName) = reg2.aaa;
<!-- END: CC_A2 -->
<!-- BEGIN: CC_TEXC -->
        colorArg$(argName) = tex.$(swizzle);
<!-- END: CC_TEXC -->
<!-- BEGIN: CC_TEXA -->
        colorArg$(argName) = tex.$(swizzle);
<!-- END: CC_TEXA -->
<!-- BEGIN: CC_RASC -->
        colorArg$(argName) = Rasterized(input, $(colorNo)).$(swizzle);
<!-- END: CC_RASC -->
<!-- BEGIN: CC_RASA -->
        colorArg$(argName) = Rasterized(input, $(colorNo)).$(swizzle);
<!-- END: CC_RASA -->
<!-- BEGIN: CC_ONE -->
        colorArg$(argName) = float3(1.0, 1.0, 1.0);
<!-- END: CC_ONE -->
<!-- BEGIN: CC_HALF -->
        colorArg$(argName) = float3(0.5, 0.5, 0.5);
<!-- END: CC_HALF -->
<!-- BEGIN: CC_KONST -->
        colorArg$(argName) = $(ksel);
<!-- END: CC_KONST -->
<!-- BEGIN: CC_ZERO -->
        colorArg$(argName) = float3(0.0, 0.0, 0.0);
<!-- END: CC_ZERO -->
<!-- BEGIN: CA_APREV -->
        alphaArg$(argName) = prev.a;
<!-- END: CA_APREV -->
<!-- BEGIN: CA_A0 -->
        alphaArg$(argName) = reg0.a;
<!-- END: CA_A0 -->
<!-- BEGIN: CA_A1 -->
        alphaArg$(argName) = reg1.a;
<!-- END: CA_A1 -->
<!-- BEGIN: CA_A2 -->
        alphaArg$(argName) = reg2.a;
<!-- END: CA_A2 -->
<!-- BEGIN: CA_TEXA -->
        alphaArg$(argName) = tex.$(swizzle);
<!-- END: CA_TEXA -->
<!-- BEGIN: CA_RASA -->
        alphaArg$(argName) = Rasterized(input, $(colorNo)).$(swizzle);
<!-- END: CA_RASA -->
<!-- BEGIN: CA_KONST -->
        alphaArg$(argName) = $(ksel);
<!-- END: CA_KONST -->
<!-- BEGIN: CA_ZERO -->
        alphaArg$(argName) = 0.0;
<!-- END: CA_ZERO -->
<!-- END: arg -->
        // Inputs A, B and C are unsigned bytes; D keeps the register's signed range.
        colorArgA = saturate(colorArgA);
        colorArgB = saturate(colorArgB);
        colorArgC = saturate(colorArgC);
        alphaArgA = saturate(alphaArgA);
        alphaArgB = saturate(alphaArgB);
        alphaArgC = saturate(alphaArgC);
        // An operation without a block of its own leaves D, as a comparison that fails does.
        float3 colorResult = colorArgD;
        float alphaResult = alphaArgD;
<!-- BEGIN: op -->
<!-- BEGIN: add_sub_color -->
        {
            float3 value = lerp(colorArgA, colorArgB, colorArgC);
<!-- BEGIN: sub -->
            value = -value;
<!-- END: sub -->
            value += colorArgD;
<!-- BEGIN: bias -->
            value += $(bias);
<!-- END: bias -->
<!-- BEGIN: scale -->
            value *= $(scale);
<!-- END: scale -->
            colorResult = value;
        }
<!-- END: add_sub_color -->
<!-- BEGIN: comp_rgb8_max -->
        colorResult = colorArgD + max(colorArgA, colorArgB);
<!-- END: comp_rgb8_max -->
<!-- BEGIN: comp_r8_gt -->
        colorResult = colorArgD + (Bytes(colorArgA.r) > Bytes(colorArgB.r) ? colorArgC : float3(0.0, 0.0, 0.0));
<!-- END: comp_r8_gt -->
<!-- BEGIN: comp_rgb8_gt -->
        colorResult = colorArgD + colorArgC * (float3)(Bytes(colorArgA) > Bytes(colorArgB));
<!-- END: comp_rgb8_gt -->
<!-- BEGIN: add_sub_alpha -->
        {
            float value = lerp(alphaArgA, alphaArgB, alphaArgC);
<!-- BEGIN: sub -->
            value = -value;
<!-- END: sub -->
            value += alphaArgD;
<!-- BEGIN: bias -->
            value += $(bias);
<!-- END: bias -->
<!-- BEGIN: scale -->
            value *= $(scale);
<!-- END: scale -->
            alphaResult = value;
        }
<!-- END: add_sub_alpha -->
<!-- BEGIN: comp_a8_gt -->
        alphaResult = alphaArgD + (Bytes(alphaArgA) > Bytes(alphaArgB) ? alphaArgC : 0.0);
<!-- END: comp_a8_gt -->
<!-- END: op -->
        // Registers hold signed 11-bit values.
        colorResult = clamp(colorResult, -1024.0 / 255.0, 1023.0 / 255.0);
        alphaResult = clamp(alphaResult, -1024.0 / 255.0, 1023.0 / 255.0);
<!-- BEGIN: color_CLAMP -->
        colorResult = saturate(colorResult);
<!-- END: color_CLAMP -->
<!-- BEGIN: alpha_CLAMP -->
        alphaResult = saturate(alphaResult);
<!-- END: alpha_CLAMP -->
<!-- BEGIN: color_OUT -->
        $(outReg).rgb = colorResult;
<!-- END: color_OUT -->
<!-- BEGIN: alpha_OUT -->
        $(outReg).a = alphaResult;
<!-- END: alpha_OUT -->
        last = float4(colorResult, alphaResult);
    }
<!-- END: stage -->

    // The last stage's output is the pixel, as 8-bit values for the alpha test.
    prev = Bytes(last.rgb).xyzz;
    prev.a = Bytes(last.a);
    float alpha_ref0 = round(alphaValues.y * 255.0);
    float alpha_ref1 = round(alphaValues.z * 255.0);
<!-- BEGIN: alpha_test -->
    if (!(($(alpha_test1)) $(alpha_op) ($(alpha_test2))))
        discard;
<!-- END: alpha_test -->

    PixelOutput output;
    output.color0 = prev / 255.0;
<!-- BEGIN: linearFog -->
    {
        float depth = -input.eyeSpacePos.z;
        float amount = fogRange.y != 0.0 ? saturate((depth - fogRange.x) / fogRange.y)
                                         : (depth >= fogRange.x ? 1.0 : 0.0);
        output.color0.rgb = lerp(output.color0.rgb, fogColor.rgb, amount);
    }
<!-- END: linearFog -->
<!-- BEGIN: destAlpha -->
    // Blending uses the combiner's alpha from the second output; the target keeps the constant.
    output.color1 = output.color0;
    output.color0.a = alphaValues.x;
<!-- END: destAlpha -->
    return output;
}
