#pragma once
// The form shadow on an X server: two unmanaged (override-redirect) windows of one colour along
// the right and bottom edges of the frame that the window manager put around the form, kept
// directly above that frame in the stacking order. The window manager never sees them, so they
// are in no window list, taskbar or switcher and take no part in minimising; they follow the
// frame through the X server's own notifications of every top-level window's changes.

#include <QColor>
#include <QRect>

#include <cstdint>
#include <memory>

class QWidget;

namespace ui::qt {

class TXShadow {
public:
    // None where Qt does not run on an X server.
    static std::unique_ptr<TXShadow> For(QWidget& form);
    ~TXShadow();
    TXShadow(const TXShadow&) = delete;
    TXShadow& operator=(const TXShadow&) = delete;

    // What the form asks for: whether it wants a shadow now (seen normally, enabled), how deep
    // and in which colour. It shows while the frame is also mapped.
    void Want(bool shown, int depth, QColor color);

    // From the X events of the root window's children and of the form's window.
    void Configured(std::uint32_t window, std::uint32_t above, QRect geometry);
    void Mapped(std::uint32_t window, bool mapped);
    void Destroyed(std::uint32_t window);
    void Reparented(std::uint32_t window);
    void Restacked();

private:
    explicit TXShadow(std::uint32_t client);
    void FindFrame();
    void Apply();
    void Raise();
    bool Visible() const;

    const std::uint32_t Client; // the form's own window
    std::uint32_t Frame = 0;    // the root's child that holds it: the window manager's frame
    QRect FrameGeometry;        // with its border
    bool FrameMapped = false;
    std::uint32_t Right = 0, Bottom = 0;
    bool StripsMapped = false;
    bool Wanted = false;
    int Depth = 0;
    QColor Color;
};

} // namespace ui::qt
