// Geometry stage of the generated pipelines for points and lines: widens each point to a square and each
// line to a band, as the console's rasterizer does, in pixels of the 480-line virtual screen.

cbuffer PrimitiveSize : register(b0)
{
    // Virtual screen width, 480, size in pixels, texture-offset scale.
    float4 primitiveSize;
};

$(VertexShaderOutput)

// One corner: the vertex moved by offset (in normalised device units) and, where texture offsets are on,
// its first texture coordinate moved by corner times the offset scale.
VertexOutput Corner(VertexOutput v, float2 offset, float2 corner)
{
    v.position.xy += offset * v.position.w;
<!-- BEGIN: texCoordOffsetEnabled -->
    v.texCoord0.xy += corner * primitiveSize.w * v.texCoord0.z;
<!-- END: texCoordOffsetEnabled -->
    return v;
}

<!-- BEGIN: points -->
[maxvertexcount(4)]
void main(point VertexOutput input[1], inout TriangleStream<VertexOutput> stream)
{
    float2 extent = primitiveSize.zz / primitiveSize.xy;
    stream.Append(Corner(input[0], float2(-extent.x, extent.y), float2(0.0, 0.0)));
    stream.Append(Corner(input[0], float2(extent.x, extent.y), float2(1.0, 0.0)));
    stream.Append(Corner(input[0], float2(-extent.x, -extent.y), float2(0.0, 1.0)));
    stream.Append(Corner(input[0], float2(extent.x, -extent.y), float2(1.0, 1.0)));
}
<!-- END: points -->
<!-- BEGIN: lines -->
[maxvertexcount(4)]
void main(line VertexOutput input[2], inout TriangleStream<VertexOutput> stream)
{
    float2 a = input[0].position.xy / (input[0].position.w != 0.0 ? input[0].position.w : 1.0);
    float2 b = input[1].position.xy / (input[1].position.w != 0.0 ? input[1].position.w : 1.0);
    float2 pixels = (b - a) * primitiveSize.xy;
    // A line mostly across the screen is widened vertically, a steeper one horizontally.
    float2 extent;
    float2 across;
    if (abs(pixels.x) >= abs(pixels.y)) {
        extent = float2(0.0, primitiveSize.z / primitiveSize.y);
        across = float2(0.0, 1.0);
    } else {
        extent = float2(primitiveSize.z / primitiveSize.x, 0.0);
        across = float2(1.0, 0.0);
    }
    stream.Append(Corner(input[0], extent, float2(0.0, 0.0)));
    stream.Append(Corner(input[0], -extent, across));
    stream.Append(Corner(input[1], extent, float2(0.0, 0.0)));
    stream.Append(Corner(input[1], -extent, across));
}
<!-- END: lines -->
