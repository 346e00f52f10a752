// The texts the user reads hold no stand-in words: every string table and
// resource script of the programs names the program, the punching check or
// the concrete in plain words. The settings keys under "TQL\KALVX\Daduro"
// are where earlier versions keep the users' settings, not texts to read,
// and stay.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Calls `check` with every text line (not a comment) of every string table
// and resource script, and the place it stands for the failure message;
// answers the number of files read.
int ForEachTextLine(const std::function<void(const std::string& line, const std::string& where)>& check) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(TVX_RESOURCES_DIR)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".str" && ext != ".rct") continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      if (line.rfind('#', 0) == 0) continue;
      check(line, entry.path().lexically_relative(TVX_RESOURCES_DIR).string() + ":" + std::to_string(number));
    }
  }
  return files;
}

TEST(ResourceTexts, NoTextHoldsAStandInWord) {
  const std::vector<std::string> standIns = {"Zorudarorarira", "Daduro", "RoriRuzez"};
  const std::string settingsKey = "TQL\\\\KALVX\\\\Daduro";
  const int files = ForEachTextLine([&](std::string line, const std::string& where) {
    for (size_t key = line.find(settingsKey); key != std::string::npos; key = line.find(settingsKey))
      line.erase(key, settingsKey.size());
    for (const std::string& word : standIns) EXPECT_EQ(line.find(word), std::string::npos) << where << ": " << line;
  });
  EXPECT_GT(files, 20);
}

// Words a Norwegian engineer would not write: Swedish, misspelt, split
// compounds, English words half made Norwegian, a joke in a message, the old
// load standard where EN 1990 is meant, and symbols spelt out where the Greek
// letter belongs.
TEST(ResourceTexts, NoTextHoldsAMisspeltWord) {
  const std::vector<std::string> wrong = {"hållfasthet",
                                          "kruve",
                                          "\"GammaC",
                                          "\"GammaS",
                                          "NS3490",
                                          "NS 3490",
                                          "Kfr ",
                                          "Dokument informasjon",
                                          "Grafikk alternativer",
                                          "Grafikk farger",
                                          "Koordinat egenskaper",
                                          "ingår",
                                          "geomtri",
                                          "armerng",
                                          "arrmering",
                                          "Utnyttelsegrad",
                                          "skirve",
                                          "påny",
                                          "herrren",
                                          "bbrudd",
                                          "efaultverdi",
                                          "settning",
                                          "bruksgrenskomb",
                                          "sprees",
                                          "Samendrag",
                                          "Bøylerne",
                                          "maximum",
                                          "Maximal",
                                          "aktuellt",
                                          "Materiadata",
                                          "Hjelpvindu",
                                          "ellning",
                                          "lastilfelle",
                                          "ettter",
                                          "Dobble",
                                          "supportert",
                                          "ditere"};
  ForEachTextLine([&](const std::string& line, const std::string& where) {
    for (const std::string& word : wrong) EXPECT_EQ(line.find(word), std::string::npos) << where << ": " << line;
  });
}

}  // namespace
