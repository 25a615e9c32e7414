// Vertex stage of the generated fixed-function pipelines. The generator renders the blocks that the
// pipeline key needs; everything outside blocks is common to every vertex shader.

struct Light
{
    float4 color;
    float4 position;
    float4 direction;
    float4 cosAtten;   // angle attenuation a0, a1, a2
    float4 distAtten;  // distance attenuation k0, k1, k2
};

cbuffer VertexConstants : register(b0)
{
    float4 projection[4];        // rows
    float4 posMatrices[63];      // position and texture matrices, three rows each
    float4 normalMatrices[30];   // normal matrices, three rows each
    float4 postMatrices[60];     // post-transform matrices, three rows each
    float4 ambientColor[2];
    float4 materialColor[2];
    Light lights[8];
    float4 viewportTerms;        // sub-pixel offsets in clip units, depth scale, depth offset
};

struct VertexInput
{
<!-- BEGIN: inPosNormMatIndex -->
    uint posNormMatIndex : BLENDINDICES0; // input $(loc)
<!-- END: inPosNormMatIndex -->
<!-- BEGIN: inTexMatIndex -->
    uint texMatIndex$(inTexMatNo) : BLENDINDICES$(inTexBlendIndicesNo); // input $(loc)
<!-- END: inTexMatIndex -->
<!-- BEGIN: inPosition -->
    float3 position : POSITION; // input $(loc)
#define HAS_POSITION
<!-- END: inPosition -->
<!-- BEGIN: inNormal -->
    float3 normal : NORMAL; // input $(loc)
#define HAS_NORMAL
<!-- END: inNormal -->
<!-- BEGIN: inColor -->
    float4 color$(inColorNo) : COLOR$(inColorNo); // input $(loc)
#define HAS_COLOR$(inColorNo)
<!-- END: inColor -->
<!-- BEGIN: inTexCoord -->
    float2 texCoord$(inTexCoordNo) : TEXCOORD$(inTexCoordNo); // input $(loc)
#define HAS_TEXCOORD$(inTexCoordNo)
<!-- END: inTexCoord -->
};

// Attributes the vertex format leaves out read as the defaults below.
#ifdef HAS_POSITION
#define VERTEX_POSITION input.position
#else
#define VERTEX_POSITION float3(0.0, 0.0, 0.0)
#endif
#ifdef HAS_NORMAL
#define VERTEX_NORMAL input.normal
#else
#define VERTEX_NORMAL float3(0.0, 0.0, 0.0)
#endif
#ifdef HAS_COLOR0
#define VERTEX_COLOR0 input.color0
#else
#define VERTEX_COLOR0 float4(1.0, 1.0, 1.0, 1.0)
#endif
#ifdef HAS_COLOR1
#define VERTEX_COLOR1 input.color1
#else
#define VERTEX_COLOR1 float4(1.0, 1.0, 1.0, 1.0)
#endif
#ifdef HAS_TEXCOORD0
#define VERTEX_TEXCOORD0 input.texCoord0
#else
#define VERTEX_TEXCOORD0 float2(0.0, 0.0)
#endif
#ifdef HAS_TEXCOORD1
#define VERTEX_TEXCOORD1 input.texCoord1
#else
#define VERTEX_TEXCOORD1 float2(0.0, 0.0)
#endif
#ifdef HAS_TEXCOORD2
#define VERTEX_TEXCOORD2 input.texCoord2
#else
#define VERTEX_TEXCOORD2 float2(0.0, 0.0)
#endif
#ifdef HAS_TEXCOORD3
#define VERTEX_TEXCOORD3 input.texCoord3
#else
#define VERTEX_TEXCOORD3 float2(0.0, 0.0)
#endif
#ifdef HAS_TEXCOORD4
#define VERTEX_TEXCOORD4 input.texCoord4
#else
#define VERTEX_TEXCOORD4 float2(0.0, 0.0)
#endif
#ifdef HAS_TEXCOORD5
#define VERTEX_TEXCOORD5 input.texCoord5
#else
#define VERTEX_TEXCOORD5 float2(0.0, 0.0)
#endif
#ifdef HAS_TEXCOORD6
#define VERTEX_TEXCOORD6 input.texCoord6
#else
#define VERTEX_TEXCOORD6 float2(0.0, 0.0)
#endif
#ifdef HAS_TEXCOORD7
#define VERTEX_TEXCOORD7 input.texCoord7
#else
#define VERTEX_TEXCOORD7 float2(0.0, 0.0)
#endif

<!-- BEGIN: output -->
struct VertexOutput
{
    float4 position : SV_Position;
<!-- BEGIN: outNormal -->
    float3 normal : NORMAL0;
<!-- END: outNormal -->
<!-- BEGIN: outColor -->
    float4 color$(channelNo) : COLOR$(channelNo);
<!-- END: outColor -->
<!-- BEGIN: outTexCoord -->
    float3 texCoord$(outTexCoordNo) : TEXCOORD$(outTexCoordNo);
<!-- END: outTexCoord -->
<!-- BEGIN: outEyeSpacePos -->
    float4 eyeSpacePos : POSITION0;
<!-- END: outEyeSpacePos -->
};
<!-- END: output -->

// Matrix memory rows are addressed as the console addresses them; indices past the memory read its last
// whole matrix instead of leaving the buffer.
float3 Transform3x4(uint row, float4 v)
{
    row = min(row, 60u);
    return float3(dot(posMatrices[row], v), dot(posMatrices[row + 1], v), dot(posMatrices[row + 2], v));
}

float3 Transform2x4(uint row, float4 v)
{
    row = min(row, 61u);
    return float3(dot(posMatrices[row], v), dot(posMatrices[row + 1], v), 1.0);
}

float3 TransformNormal(uint row, float3 n)
{
    row = min(row & 31u, 27u);
    return float3(dot(normalMatrices[row].xyz, n), dot(normalMatrices[row + 1].xyz, n),
                  dot(normalMatrices[row + 2].xyz, n));
}

float3 PostTransform(int row, float3 c)
{
    row = clamp(row, 0, 57);
    float4 v = float4(c, 1.0);
    return float3(dot(postMatrices[row], v), dot(postMatrices[row + 1], v), dot(postMatrices[row + 2], v));
}

VertexOutput main(VertexInput input)
{
    VertexOutput output = (VertexOutput)0;
    float4 modelPos = float4(VERTEX_POSITION, 1.0);
    float3 modelNormal = VERTEX_NORMAL;
    float3 eyePos = modelPos.xyz;
    // A normal taken from the normal-binormal-tangent attribute is not carried by the converted vertex.
    float3 eyeNormal = float3(0.0, 0.0, 0.0);
    float4 channelColors[2] = { float4(0.0, 0.0, 0.0, 0.0), float4(0.0, 0.0, 0.0, 0.0) };
    float3 generated[8] = { float3(0.0, 0.0, 1.0), float3(0.0, 0.0, 1.0), float3(0.0, 0.0, 1.0),
                            float3(0.0, 0.0, 1.0), float3(0.0, 0.0, 1.0), float3(0.0, 0.0, 1.0),
                            float3(0.0, 0.0, 1.0), float3(0.0, 0.0, 1.0) };

<!-- BEGIN: positionMatIndexGen -->
    eyePos = Transform3x4(input.posNormMatIndex, modelPos);
<!-- END: positionMatIndexGen -->
<!-- BEGIN: positionGen -->
    eyePos = Transform3x4($(posMatIndex)u, modelPos);
<!-- END: positionGen -->
<!-- BEGIN: normalMatIndexGen -->
    eyeNormal = TransformNormal(input.posNormMatIndex, modelNormal);
    output.normal = eyeNormal;
<!-- END: normalMatIndexGen -->
<!-- BEGIN: normalGen -->
    eyeNormal = TransformNormal($(normMatIndex)u, modelNormal);
    output.normal = eyeNormal;
<!-- END: normalGen -->

<!-- BEGIN: rasterizedColor -->
    {
        float4 channel = float4(0.0, 0.0, 0.0, 0.0);
<!-- BEGIN: channelColor -->
        {
<!-- BEGIN: material -->
            $(type) material = ($(type))1.0;
<!-- BEGIN: fromRegister -->
            material = materialColor[$(channelNo)].$(rgbOrA);
<!-- END: fromRegister -->
<!-- BEGIN: fromVertex -->
            material = VERTEX_COLOR$(vertexColorNo).$(rgbOrA);
<!-- END: fromVertex -->
<!-- BEGIN: noSource -->
            // The channel takes a vertex colour that the vertex format does not have: white.
            material = ($(type))1.0;
<!-- END: noSource -->
<!-- END: material -->
<!-- BEGIN: ambient -->
            $(type) ambient = ($(type))1.0;
<!-- BEGIN: fromRegister -->
            ambient = ambientColor[$(channelNo)].$(rgbOrA);
<!-- END: fromRegister -->
<!-- BEGIN: fromVertex -->
            ambient = VERTEX_COLOR$(vertexColorNo).$(rgbOrA);
<!-- END: fromVertex -->
<!-- BEGIN: noSource -->
            ambient = ($(type))1.0;
<!-- END: noSource -->
<!-- END: ambient -->
            $(type) result = material;
<!-- BEGIN: lights -->
            {
                $(type) lit = ambient;
<!-- BEGIN: light -->
                {
                    float3 toLight = lights[$(lightNo)].position.xyz - eyePos;
                    float dist2 = dot(toLight, toLight);
                    float dist = sqrt(dist2);
                    float3 ldir = dist > 0.0 ? toLight / dist : float3(0.0, 0.0, 0.0);
                    float diffuse = 1.0;
                    float atten = 1.0;
<!-- BEGIN: diffuseAtten -->
                    diffuse = dot(eyeNormal, ldir);
<!-- BEGIN: clamp -->
                    diffuse = max(diffuse, 0.0);
<!-- END: clamp -->
<!-- END: diffuseAtten -->
<!-- BEGIN: specularAtten -->
                    {
                        float c = dot(eyeNormal, ldir) >= 0.0
                            ? max(0.0, dot(eyeNormal, lights[$(lightNo)].direction.xyz)) : 0.0;
                        float3 powers = float3(1.0, c, c * c);
                        float denominator = dot(lights[$(lightNo)].distAtten.xyz, powers);
                        atten = denominator != 0.0
                            ? max(0.0, dot(lights[$(lightNo)].cosAtten.xyz, powers)) / denominator : 0.0;
                    }
<!-- END: specularAtten -->
<!-- BEGIN: spotAtten -->
                    {
                        float c = max(0.0, dot(-ldir, lights[$(lightNo)].direction.xyz));
                        float denominator = dot(lights[$(lightNo)].distAtten.xyz, float3(1.0, dist, dist2));
                        atten = denominator != 0.0
                            ? max(0.0, dot(lights[$(lightNo)].cosAtten.xyz, float3(1.0, c, c * c))) / denominator
                            : 0.0;
                    }
<!-- END: spotAtten -->
                    lit += atten * diffuse * lights[$(lightNo)].color.$(rgbOrA);
                }
<!-- END: light -->
                result = material * saturate(lit);
            }
<!-- END: lights -->
            channel.$(rgbOrA) = saturate(result);
        }
<!-- END: channelColor -->
        channelColors[$(channelNo)] = channel;
        output.color$(channelNo) = channel;
    }
<!-- END: rasterizedColor -->

<!-- BEGIN: texCoordGen -->
    {
<!-- BEGIN: input -->
        float4 source = float4(0.0, 0.0, 1.0, 1.0);
<!-- BEGIN: pos -->
        source = float4(modelPos.xyz, 1.0);
<!-- END: pos -->
<!-- BEGIN: nrm -->
        source = float4(modelNormal, 1.0);
<!-- END: nrm -->
<!-- BEGIN: binrm -->
        // The converted vertex carries no binormal.
        source = float4(0.0, 0.0, 0.0, 1.0);
<!-- END: binrm -->
<!-- BEGIN: tangent -->
        // The converted vertex carries no tangent.
        source = float4(0.0, 0.0, 0.0, 1.0);
<!-- END: tangent -->
<!-- BEGIN: tex -->
        source = float4(VERTEX_TEXCOORD$(inTexNo), 1.0, 1.0);
<!-- END: tex -->
<!-- BEGIN: texCoord -->
        source = float4(generated[$(inTexCoordNo)].xy, 1.0, 1.0);
<!-- END: texCoord -->
<!-- BEGIN: color -->
        source = float4(VERTEX_COLOR$(inColorNo).xy, 1.0, 1.0);
<!-- END: color -->
<!-- END: input -->
        float3 coord = source.xyz;
<!-- BEGIN: mat2x4index -->
        coord = Transform2x4(input.texMatIndex$(outTexCoordNo), source);
<!-- END: mat2x4index -->
<!-- BEGIN: mat3x4index -->
        coord = Transform3x4(input.texMatIndex$(outTexCoordNo), source);
<!-- END: mat3x4index -->
<!-- BEGIN: mat2x4identity -->
        coord = float3(source.xy, 1.0);
<!-- END: mat2x4identity -->
<!-- BEGIN: mat2x4 -->
        coord = Transform2x4($(matIndex)u, source);
<!-- END: mat2x4 -->
<!-- BEGIN: mat3x4 -->
        coord = Transform3x4($(matIndex)u, source);
<!-- END: mat3x4 -->
<!-- BEGIN: srtg -->
        coord = float3(channelColors[min($(colorIndex), 1)].xy, 1.0);
<!-- END: srtg -->
<!-- BEGIN: normalize -->
        coord = dot(coord, coord) > 0.0 ? normalize(coord) : coord;
<!-- END: normalize -->
<!-- BEGIN: postmat3x4identity -->
<!-- END: postmat3x4identity -->
<!-- BEGIN: postmat3x4 -->
        coord = PostTransform($(postMatIndex), coord);
<!-- END: postmat3x4 -->
        generated[$(outTexCoordNo)] = coord;
        output.texCoord$(outTexCoordNo) = coord;
    }
<!-- END: texCoordGen -->

<!-- BEGIN: eyeSpacePos -->
    output.eyeSpacePos = float4(eyePos, 1.0);
<!-- END: eyeSpacePos -->

    // Console clip space keeps depth in [-w, 0]; the emulation draws with a reversed range, so near
    // maps to 1 and far to 0 (a hair inside the near plane).
    float4 clip = float4(dot(projection[0], float4(eyePos, 1.0)), dot(projection[1], float4(eyePos, 1.0)),
                         dot(projection[2], float4(eyePos, 1.0)), dot(projection[3], float4(eyePos, 1.0)));
    output.position = float4(clip.x + viewportTerms.x * clip.w, clip.y - viewportTerms.y * clip.w,
                             -clip.z * viewportTerms.z + viewportTerms.w * clip.w, clip.w);
    return output;
}
