// The texts the user reads hold no stand-in words: every string table and
// resource script of the programs names the program, the punching check or
// the concrete in plain words. The settings keys under "TQL\KALVX\Daduro"
// are where earlier versions keep the users' settings, not texts to read,
// and stay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(ResourceTexts, NoTextHoldsAStandInWord) {
  const std::vector<std::string> standIns = {"Zorudarorarira", "Daduro", "RoriRuzez"};
  const std::string settingsKey = "TQL\\\\KALVX\\\\Daduro";
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(TVX_RESOURCES_DIR)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".str" && ext != ".rct") continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      if (line.rfind('#', 0) == 0) continue;
      for (size_t key = line.find(settingsKey); key != std::string::npos; key = line.find(settingsKey))
        line.erase(key, settingsKey.size());
      for (const std::string& word : standIns)
        EXPECT_EQ(line.find(word), std::string::npos)
            << entry.path().lexically_relative(TVX_RESOURCES_DIR).string() << ":" << number << ": " << line;
    }
  }
  EXPECT_GT(files, 20);
}

}  // namespace
