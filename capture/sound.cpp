// Sound and the Browse button of the " Sound notices: " group.
#include "capture/sound.h"

#include "app/main_form.h"
#include "i18n/text_table.h"

namespace pixmerle {

// Follows the page as it is now, not the stored settings; the check box is the caller's.
void TForm2::Sound() {
    SoundPlayer& player = platform_.sound;
    switch (sound.chosenMode()) {
        case 0:
            player.messageBeep();
            break;
        case 1:
            for (const Tone& tone : RisingSignal) player.tone(tone.frequencyHz, tone.durationMs);
            break;
        case 2: {
            const std::string path = sound.Edit2.text();
            // A file that exists but is no WAVE is left to the system's default sound.
            if (platform_.files.fileExists(path))
                player.playWave(path);
            else
                player.messageBeep();
            break;
        }
        default:
            break;
    }
}

void TForm2::Button11Click() {
    FileDialog dialog;
    dialog.owner = handle();
    dialog.filter = std::string(i18n::WaveFileFilter(russianInterface() ? i18n::Russian : i18n::English));
    dialog.filterIndex = 1;
    if (platform_.dialogs.openDialog(dialog)) sound.Edit2.setText(dialog.fileName);
}

}  // namespace pixmerle
