/*
 * Keeps the list of marks and builds new ones from presses, moves and characters. A press starts
 * drawing_, later calls change it, and commit() puts it into marks_; a badge skips drawing_ and is
 * committed at once. The same drawing_ holds a text being typed, which typing() tells apart, so
 * endText() has to run before the tool or the lists change.
 */
#include "capture/mark_editor.h"

#include <cstdlib>

namespace pixmerle {

namespace {

// Under this many pixels in both directions, a drag is a click.
constexpr int ClickSlop = 3;

TextFont markFont(int points, bool bold) { return {MarkFontFace, points, bold, false, false, false}; }

}  // namespace

void AppendUtf8(std::string& text, char32_t c) {
    const auto byte = [&text](unsigned v) { text.push_back(static_cast<char>(v)); };
    const auto u = static_cast<unsigned>(c);
    if (u < 0x80) {
        byte(u);
    } else if (u < 0x800) {
        byte(0xC0u | (u >> 6u));
        byte(0x80u | (u & 0x3Fu));
    } else if (u < 0x10000) {
        // For 0x20AC the three bytes are 0xE2, 0x82 and 0xAC.
        byte(0xE0u | (u >> 12u));
        byte(0x80u | ((u >> 6u) & 0x3Fu));
        byte(0x80u | (u & 0x3Fu));
    } else if (u < 0x110000) {
        byte(0xF0u | (u >> 18u));
        byte(0x80u | ((u >> 12u) & 0x3Fu));
        byte(0x80u | ((u >> 6u) & 0x3Fu));
        byte(0x80u | (u & 0x3Fu));
    }
}

void DropLastUtf8(std::string& text) {
    while (!text.empty()) {
        const auto last = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((last & 0xC0u) != 0x80u) return;  // the lead byte went: the code point is gone
    }
}

void MarkEditor::setDpi(int dpi) {
    dpi = dpi > 0 ? dpi : 96;
    // caretHeight_ is 0 until the first measurement, so the first call goes through even at the
    // default 96; press() counts on that to have metrics_ set.
    if (dpi == dpi_ && caretHeight_ > 0) return;
    dpi_ = dpi;
    metrics_ = MarkMetrics::ForDpi(dpi);
    caretHeight_ = text_.mask("Ag", markFont(metrics_.textPoints, false), dpi_).height;
}

void MarkEditor::choose(MarkTool tool) {
    endText();
    drawing_.reset();
    tool_ = tool == tool_ ? MarkTool::None : tool;
    started_ = started_ || tool_ != MarkTool::None;
}

void MarkEditor::nextColor() { colorIndex_ = (colorIndex_ + 1) % MarkPalette.size(); }

void MarkEditor::press(int x, int y) {
    endText();
    if (tool_ == MarkTool::None) return;
    setDpi(dpi_);
    Mark m;
    m.tool = tool_;
    m.x0 = m.x1 = x;
    m.y0 = m.y1 = y;
    m.color = color();
    m.stroke = metrics_.stroke;
    m.size = tool_ == MarkTool::Badge ? metrics_.badgeRadius : metrics_.block;
    if (tool_ == MarkTool::Badge) {
        m.text = std::to_string(nextBadgeNumber());
        relabel(m);
        commit(std::move(m));
        return;
    }
    // A text stays here after the button is released, since move() and release() leave it alone
    // while typing.
    drawing_ = std::move(m);
}

void MarkEditor::move(int x, int y) {
    if (!drawing_ || typing()) return;
    drawing_->x1 = x;
    drawing_->y1 = y;
}

void MarkEditor::release(int x, int y) {
    if (!drawing_ || typing()) return;
    move(x, y);
    Mark m = std::move(*drawing_);
    drawing_.reset();
    // Both directions must be short: 2 by 2 is dropped, 0 by 5 is kept.
    if (std::abs(m.x1 - m.x0) < ClickSlop && std::abs(m.y1 - m.y0) < ClickSlop) return;
    commit(std::move(m));
}

void MarkEditor::type(char32_t c) {
    if (!typing() || c < 0x20 || c == 0x7F) return;
    AppendUtf8(drawing_->text, c);
    relabel(*drawing_);
}

void MarkEditor::backspace() {
    if (!typing()) return;
    DropLastUtf8(drawing_->text);
    relabel(*drawing_);
}

void MarkEditor::endText() {
    if (!typing()) return;
    Mark m = std::move(*drawing_);
    drawing_.reset();
    if (!m.text.empty()) commit(std::move(m));
}

Box MarkEditor::caret() const {
    if (!typing()) return {};
    return {drawing_->x0 + drawing_->label.width, drawing_->y0, std::max(1, metrics_.stroke / 2), caretHeight_};
}

bool MarkEditor::undo() {
    // A non-empty text being typed becomes a mark first and is then the one taken back.
    endText();
    if (marks_.empty()) return false;
    undone_.push_back(std::move(marks_.back()));
    marks_.pop_back();
    return true;
}

bool MarkEditor::redo() {
    // Ending a non-empty text commits it, which clears undone_, so nothing is left to redo.
    endText();
    if (undone_.empty()) return false;
    marks_.push_back(std::move(undone_.back()));
    undone_.pop_back();
    return true;
}

void MarkEditor::reset() {
    tool_ = MarkTool::None;
    started_ = false;
    colorIndex_ = 0;
    marks_.clear();
    undone_.clear();
    drawing_.reset();
}

void MarkEditor::commit(Mark mark) {
    marks_.push_back(std::move(mark));
    undone_.clear();
}

void MarkEditor::relabel(Mark& m) {
    const bool badge = m.tool == MarkTool::Badge;
    m.label = text_.mask(m.text, markFont(badge ? metrics_.badgePoints : metrics_.textPoints, badge), dpi_);
}

int MarkEditor::nextBadgeNumber() const {
    int n = 1;
    // Counted from the marks in place, so undoing badge 2 frees its number. commit() clears
    // undone_ when the new 2 goes in, so redo cannot bring back a second one.
    for (const Mark& m : marks_) n += m.tool == MarkTool::Badge ? 1 : 0;
    return n;
}

}  // namespace pixmerle
