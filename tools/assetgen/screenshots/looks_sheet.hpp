// One picture of the two looks side by side: a classic frame, then the enhanced look in
// every stage, at every boss, on both routes of the final battle and in its feedback,
// each at half size with its name under it.
#pragma once

#include <filesystem>

namespace zephyrion::screenshots {

// Reads the screenshots from classicDir (the classic look's) and enhancedDir.
void WriteLooksSheet(const std::filesystem::path& classicDir,
                     const std::filesystem::path& enhancedDir, const std::filesystem::path& file);

}  // namespace zephyrion::screenshots
