#include "output/save_error_report.h"

#include <array>

namespace pixmerle {

namespace {

using Lines = std::array<const char*, 12>;

constexpr Lines English{
    "Unable to save file in specified path.",
    "",
    "Possible reasons:",
    "1. Unsufficient free disk space.",
    "2. Has tried to rewrite a file, which is accessible only to reading",
    "    or opened by other application.",
    "3. You do not have rights to recording in the specified directory (NTFS).     ",
    "",
    "Recommendations:",
    "1. Check up presence of free disk space.",
    "2. Set other name of file or path for saving.",
    "3. Contact with administrator to receive access on recording.",
};

constexpr Lines Russian{
    "Невозможно сохранить файл в указанном месте.",
    "",
    "Возможные причины:",
    "1. Недостаточный объём свободного дискового пространства.",
    "2. Попытка перезаписать файл, доступный только для чтения",
    "    или использующийся другим приложением.",
    "3. У вас нет прав на запись в указанную директорию (NTFS).",
    "",
    "Рекомендации:",
    "1. Проверьте наличие свободного дискового пространства.",
    "2. Укажите другое имя файла или путь для сохранения.",
    "3. Обратитесь к администратору за получением доступа на запись.     ",
};

}  // namespace

std::string SaveErrorCaption(int language) {
    return language == 1 ? "Pixmerle - Ошибка при сохранении файла." : "Pixmerle - Error at save to file.";
}

std::string SaveErrorText(int language) {
    const Lines& lines = language == 1 ? Russian : English;
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\r';  // a carriage return alone, as the message box expects
        text += lines[i];
    }
    return text;
}

std::string SaveErrorDetail(const std::string& path, const std::string& systemMessage) {
    if (path.empty() || systemMessage.empty()) return path + systemMessage;
    return path + ": " + systemMessage;
}

}  // namespace pixmerle
