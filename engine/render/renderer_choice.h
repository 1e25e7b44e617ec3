#pragma once
#include <optional>
#include <string>

namespace engine {

/// Which SDL renderer draws the window. "auto" keeps OpenGL where a GPU draws it and uses
/// SDL's software renderer where OpenGL itself is a software rasteriser (Xvfb, a VM, a
/// machine with no GPU driver): drawing through llvmpipe costs more memory and time than
/// blitting the window's framebuffer directly.
enum class RendererChoice { Auto, Software, Hardware };

/// The setting "engine.renderer": "auto", "software" or "hardware"; nothing for any other value.
std::optional<RendererChoice> ParseRendererChoice(const std::string& value);

/// True for the names Mesa gives its CPU rasterisers in GL_RENDERER ("llvmpipe (LLVM 15.0.6,
/// 256 bits)", "softpipe", "Software Rasterizer", "swrast").
bool IsSoftwareRasterizer(const std::string& glRenderer);

}  // namespace engine
