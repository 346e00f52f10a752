// The title page of a report: company, address, project and document
// headings, date, time and signature, program identification, the document's
// path and the extra title, each where the page layout asks for it.
#include "framework/graphics/report_writer.h"
#include "framework/graphics/report_writer_parts.h"
#include "framework/records/ini_file.h"
#include "framework/records/page_layout.h"
#include "platform/core/resources.h"

using namespace tvx_report;

namespace {

constexpr UINT kIdProductFamily = 27008;
constexpr UINT kIdProgramDescription = 27010;
constexpr UINT kIdCreditLine = 27381;

constexpr const char* kLabelSystem = "Programsystem:";
constexpr const char* kLabelNorm = "Norm:";
constexpr const char* kLabelPhone = "Telefon:";
constexpr const char* kLabelFax = "Telefaks:";
constexpr const char* kLabelDate = "Dato:";
constexpr const char* kLabelTime = "Tid:";
constexpr const char* kLabelSignature = "Signatur:";
constexpr const char* kLabelDocument = "Dokument:";

// The description names the standards as the Norwegian ones ("etter
// NS-EN 1992-1-1"). A document computed by other values than the Norwegian
// annex's has a standard on its "Norm:" line that is not NS-EN; its cover
// then names the Eurocode itself ("etter EN 1992-1-1"), as that line does.
std::string ProgramDescription(const std::string& norm) {
  std::string text = TvxLoadString(kIdProgramDescription);
  static const std::string kNorwegian = "NS-EN ";
  if (norm.empty() || norm.find("NS-EN") != std::string::npos) return text;
  for (size_t at = text.find(kNorwegian); at != std::string::npos; at = text.find(kNorwegian, at)) text.erase(at, 3);
  return text;
}

}  // namespace

void CHvnPrintFile::WriteTitlePage() {
  // The document heading alone opens no title page.
  const LONG opening = TVX_PF_TITLE_COMPANY | TVX_PF_TITLE_ADDRESS | TVX_PF_TITLE_PROJECT | TVX_PF_TITLE_DATE |
                       TVX_PF_TITLE_TIME | TVX_PF_TITLE_SIGNATURE | TVX_PF_TITLE_PROGRAM_ID | TVX_PF_TITLE_DOCUMENT_ID;
  if (!Has(m_pLayout->m_flags, opening)) return;

  CKalvxIniFile company;
  WriteTitleCompany(company);
  WriteTitleAddress(company);
  WriteTitleHeadings();
  WriteTitleStamps();
  WriteTitleProgramId();
  WriteTitleDocumentId();
  WriteTitleExtra();
  WriteOpcode(OP_NewPage);
}

void CHvnPrintFile::WriteTitleCompany(CKalvxIniFile& company) {
  if (!Has(m_pLayout->m_flags, TVX_PF_TITLE_COMPANY)) return;
  std::string name;
  company.GetUserName(name);
  if (name.empty()) return;
  SelectTextFont(TVX_RF_COMPANY);
  WriteText(name.c_str());
  NewLine();
}

void CHvnPrintFile::WriteTitleAddress(CKalvxIniFile& company) {
  if (!Has(m_pLayout->m_flags, TVX_PF_TITLE_ADDRESS)) return;
  SelectTextFont(TVX_RF_ADDRESS);
  std::string line1, line2, place, phone, fax;
  company.GetAddress1(line1);
  company.GetAddress2(line2);
  company.GetPostalPlace(place);
  company.GetPhone(phone);
  company.GetFax(fax);
  for (const std::string* line : {&line1, &line2, &place}) {
    if (line->empty()) continue;
    WriteText(line->c_str());
    NewLine();
  }
  MeasureTexts(TVX_RF_ADDRESS, {kLabelPhone, kLabelFax}, 1);
  const int tab = TabAfterWidest(TVX_POS_COLUMN_INDENTED_LEFT);
  const std::pair<const char*, const std::string*> numbers[] = {{kLabelPhone, &phone}, {kLabelFax, &fax}};
  for (const auto& [label, value] : numbers) {
    if (value->empty()) continue;
    WriteText(label);
    WriteTabText(value->c_str(), tab, 0);
    NewLine();
  }
  DeleteTab(tab);
}

void CHvnPrintFile::WriteTitleHeadings() {
  const std::pair<LONG, const std::string*> headings[] = {{TVX_PF_TITLE_PROJECT, &m_pLayout->m_titleProjectText},
                                                          {TVX_PF_TITLE_DOCUMENT, &m_pLayout->m_titleDocumentText}};
  for (const auto& [bit, text] : headings) {
    if (!Has(m_pLayout->m_flags, bit) || text->empty()) continue;
    SelectTextFont(TVX_RF_PROJECT);
    Blank(TVX_RB_BEFORE_CHAPTER1);
    WriteText(text->c_str());
    NewLine();
  }
}

// Date, time and signature, under one tab after the widest label shown.
void CHvnPrintFile::WriteTitleStamps() {
  const LONG flags = m_pLayout->m_flags;
  struct Line {
    LONG bit;
    const char* label;
    std::string value;
  };
  const Line stamps[] = {{TVX_PF_TITLE_DATE, kLabelDate, FormatLongDateText()},
                         {TVX_PF_TITLE_TIME, kLabelTime, FormatTimeText()},
                         {TVX_PF_TITLE_SIGNATURE, kLabelSignature, m_pLayout->m_signature}};
  std::vector<std::string> labels;
  for (const Line& l : stamps)
    if (Has(flags, l.bit)) labels.emplace_back(l.label);
  MeasureTexts(TVX_RF_LABEL, labels, 1);
  const int tab = TabAfterWidest(TVX_POS_COLUMN_INDENTED_LEFT);
  if (!labels.empty()) {
    SelectTextFont(TVX_RF_LABEL);
    Blank(TVX_RB_BEFORE_CHAPTER1);
  }
  for (const Line& l : stamps) {
    if (!Has(flags, l.bit)) continue;
    SelectTextFont(TVX_RF_LABEL);
    WriteTitleValue(l.label, l.value, tab);
  }
  DeleteTab(tab);
}

void CHvnPrintFile::WriteTitleProgramId() {
  if (!Has(m_pLayout->m_flags, TVX_PF_TITLE_PROGRAM_ID)) return;
  MeasureTexts(TVX_RF_LABEL, {kLabelSystem, kLabelModule, kLabelNorm}, 1);
  const int tab = TabAfterWidest(TVX_POS_COLUMN_INDENTED_LEFT);
  SelectTextFont(TVX_RF_LABEL);
  Blank(TVX_RB_BEFORE_CHAPTER1);
  WriteTextId(kIdCreditLine);
  NewLine();
  std::string norm;
  m_pLayout->GetNormDisplayName(norm);
  const std::pair<const char*, std::string> ids[] = {{kLabelSystem, TvxLoadString(kIdProductFamily)},
                                                     {kLabelModule, TvxLoadString(kIdModuleTitle)},
                                                     {kLabelNorm, norm}};
  for (const auto& [label, value] : ids) {
    SelectTextFont(TVX_RF_LABEL);
    WriteTitleValue(label, value, tab);
  }
  SelectTextFont(TVX_RF_LABEL);
  WriteText(ProgramDescription(norm).c_str());
  NewLine();
  DeleteTab(tab);
}

void CHvnPrintFile::WriteTitleDocumentId() {
  if (!Has(m_pLayout->m_flags, TVX_PF_TITLE_DOCUMENT_ID)) return;
  MeasureTexts(TVX_RF_LABEL, {kLabelDocument}, 1);
  const int tab = TabAfterWidest(TVX_POS_COLUMN_INDENTED_LEFT);
  SelectTextFont(TVX_RF_LABEL);
  Blank(TVX_RB_BEFORE_CHAPTER1);
  WriteTitleValue(kLabelDocument, DocumentPath(), tab);
  // The tab serves this one line only.
  DeleteTab(tab);
}

void CHvnPrintFile::WriteTitleExtra() {
  std::string extra;
  m_pLayout->GetExtraTitle(extra);
  if (extra.empty()) return;
  SelectTextFont(TVX_RF_PROJECT);
  Blank(TVX_RB_BEFORE_CHAPTER1);
  WriteText(extra.c_str());
  NewLine();
}

// The label in the font already selected, the value in the data font at the tab.
void CHvnPrintFile::WriteTitleValue(const char* label, const std::string& value, int tab) {
  WriteText(label);
  SelectTextFont(TVX_RF_DATA);
  WriteTabText(value.c_str(), tab, 0);
  NewLine();
}
