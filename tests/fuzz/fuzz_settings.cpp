// The settings files: any bytes as a private INI file (templates, the
// workplace file) and as one of our own settings stores, read through the
// readers the programs use.
#include <string>

#include "framework/records/ini_file.h"
#include "platform/core/inifile_backend.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tvxfuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = tvxfuzz::WriteScratch(data, size, ".ini");
  for (tvx::IniFlavour flavour : {tvx::IniFlavour::Private, tvx::IniFlavour::Store}) {
    tvx::IniReadValue(path, "KALVX", "Kalvx", flavour);
    tvx::IniHasSection(path, "Oppsett", flavour);
  }
  CTvxIniFile ini;
  ini.SetFileName(path);
  std::string text;
  ini.ReadString("Project", "Name", "", text);
  ini.ReadQuotedString("Project", "Name", "", text);
  ini.ReadLines("FirstPageText", "", text);
  ini.ReadInt("Fonts", "Size", 0);
  ini.ReadDouble("PageLayout", "Top", 0.0);
  return 0;
}
