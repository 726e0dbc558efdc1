#pragma once
// The window and instance handles of the layer's system calls (SysApi.h), apart from them so
// that the control headers can name a window handle without declaring the system's constants.

namespace ui::sys {

// Opaque handles of the layer's own types, not the system's: a backend turns them into its
// window system's handles at its edge. The null handle means "no owner window".
using HWND = struct TWindowHandle*;
using HINSTANCE = struct TInstanceHandle*;

} // namespace ui::sys
