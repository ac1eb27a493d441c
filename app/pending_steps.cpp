// Steps whose subsystems have not arrived yet: each leaves this file when its group is built.
#include "app/main_form.h"

namespace pixmerle {

void TForm2::LoadSettings() {}
void TForm2::PriorityChange() {}
void TForm2::SetLanguage() {}
void TForm2::InscriptionEnabled() {}
void TForm2::TextPreviewUpdateFormat() {}
void TForm2::ScreenShot() {}
void TForm2::ScreenShotActiveWindow() {}
void TForm2::CreateScreenShot() {}
void TForm2::SaveToFile() {}
void TForm2::EmptyCurrentScreenshot() {}
void TForm2::KeepSoundChoice() {}
bool TForm2::SaveSettings() { return true; }
void TForm2::UpdateAutorun() {}
void TForm2::ShowViewer() {}
void TForm2::HandOverSelection() { shared_.handoff = SelectionHandoff::Idle; }

}  // namespace pixmerle
