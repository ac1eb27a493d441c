// Image: a container whose picture its owner paints (FormBinding::onPaint); the binding
// draws its caption.
#include "ui/win32/kind_adapter.h"
#include "ui/win32/kinds/face_caption.h"

namespace pixmerle::win32 {

namespace {

class ImageAdapter final : public KindAdapter {
public:
    ImageAdapter() : KindAdapter({.container = true}) {}

    [[nodiscard]] WindowClass windowClass(const ui::Control&) const override {
        return {ContainerClass, WS_CLIPSIBLINGS | WS_CLIPCHILDREN};
    }

    void paint(KindContext& context, HDC dc, RECT rc, const ui::Control& control) const override {
        PaintFaceCaption(context, dc, rc, control);
    }
};

}  // namespace

const KindAdapter& ImageKind() {
    static const ImageAdapter adapter;
    return adapter;
}

}  // namespace pixmerle::win32
