#pragma once
// The footings program started offscreen with its own settings folders, and
// the ways a test reaches its active document, frame and tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/records/record_list.h"
#include "programs/footings/app/geo_app.h"
#include "programs/footings/app/geo_document.h"
#include "programs/footings/app/geo_frames.h"
#include "programs/footings/ui/geo_graphic_views.h"
#include "programs/footings/ui/geo_print_dialog.h"

// The records of the tree, the root first, then each record's children
// after all records found before them.
inline std::vector<CTvxRecord*> RecordsOf(CTvxRecord& root) {
  std::vector<CTvxRecord*> out{&root};
  for (size_t i = 0; i < out.size(); ++i)
    for (CTvxRecordList* list : out[i]->GetChildLists())
      if (list)
        for (CTvxRecord* child : list->Records()) out.push_back(child);
  return out;
}

// The first record of class T in RecordsOf's order, or null.
template <class T>
T* FirstRecordOf(CTvxRecord& root) {
  for (CTvxRecord* record : RecordsOf(root))
    if (T* found = DynamicDowncast<T>(record)) return found;
  return nullptr;
}

class FootingsAppTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the program (ending one a test started before).
  CTvxHemsyApp& Start();
  // Ends the program as its user would, its windows and documents with it.
  void Stop();
  CTvxHemsyWinDoc* Active() const;
  CGeot3WaySplitter* Frame() const;
  std::string SelectedLabel() const;
  // Every item label of the active frame's tree, depth first.
  std::vector<std::string> TreeLabels() const;
  CTvxHemsyWinDoc& Open(const std::string& example);
  // A new document of the model through its menu command.
  CTvxHemsyWinDoc& NewOfModel(int model);
  // A new document as File New makes it: the model chosen in the chooser.
  CTvxHemsyWinDoc& NewFromChooser(int model);
  // The calculate command from the menu, its options dialog answered OK.
  bool Calculate();

  // The message boxes the last calculation showed (each answered as by default).
  std::vector<std::string> m_calcBoxes;
  std::filesystem::path m_work;
  std::unique_ptr<CTvxHemsyApp> m_app;
};
