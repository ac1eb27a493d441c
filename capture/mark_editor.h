#pragma once
// The marks of one opening of the selection: the chosen tool and colour, the mark being drawn
// or typed, undo and redo. Pure: the window feeds it presses, moves, releases and characters.
#include <optional>
#include <string>
#include <vector>

#include "capture/marks.h"
#include "platform/text_painter.h"

namespace pixmerle {

class MarkEditor {
public:
    explicit MarkEditor(TextPainter& text) : text_(text) {}

    // Sizes of new marks follow the window's DPI.
    void setDpi(int dpi);
    [[nodiscard]] MarkTool tool() const { return tool_; }
    // A tool; the one already chosen (or None) returns to the frame. Ends a text being typed.
    void choose(MarkTool tool);
    // Whether a tool has been chosen since the opening: from then on C, Ctrl + Z and Ctrl + Y act.
    [[nodiscard]] bool started() const { return started_; }
    void nextColor();
    [[nodiscard]] Rgb color() const { return MarkPalette[colorIndex_]; }

    // The pointer in picture coordinates. A press starts a box, arrow or redaction, places a
    // badge, or places the caret of a new text (ending the one typed before).
    void press(int x, int y);
    void move(int x, int y);
    // A drag shorter than a few pixels is a click: it leaves no box, arrow or redaction.
    void release(int x, int y);

    [[nodiscard]] bool typing() const { return drawing_ && drawing_->tool == MarkTool::Text; }
    // A character typed while typing; control characters are not text.
    void type(char32_t c);
    void backspace();
    // Enter, Esc or a click elsewhere: the text typed is kept as a mark, an empty one goes.
    void endText();
    // The caret after the text being typed; empty while not typing.
    [[nodiscard]] Box caret() const;

    bool undo();
    bool redo();
    // A new opening: no marks, no tool, the first colour.
    void reset();

    [[nodiscard]] const std::vector<Mark>& marks() const { return marks_; }
    // The mark being drawn or typed, not yet among the marks.
    [[nodiscard]] const std::optional<Mark>& drawing() const { return drawing_; }

private:
    void commit(Mark mark);
    void relabel(Mark& mark);
    [[nodiscard]] int nextBadgeNumber() const;

    TextPainter& text_;
    int dpi_ = 96;
    MarkMetrics metrics_;
    MarkTool tool_ = MarkTool::None;
    bool started_ = false;
    std::size_t colorIndex_ = 0;
    std::vector<Mark> marks_;
    std::vector<Mark> undone_;
    std::optional<Mark> drawing_;
    int caretHeight_ = 0;
};

// Appends one code point as UTF-8; drops the last one.
void AppendUtf8(std::string& text, char32_t c);
void DropLastUtf8(std::string& text);

}  // namespace pixmerle
