// The page-layout record in a document's record tree: a file older than the
// project headings, read from bytes written by hand, and saved again with them.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/records/document.h"
#include "framework/records/page_layout.h"
#include "platform/core/archive.h"

namespace {

using Bytes = std::vector<BYTE>;

void Put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<BYTE>(v));
  b.push_back(static_cast<BYTE>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<BYTE>(v >> (8 * i)));
}
void PutFloat(Bytes& b, float f) {
  std::uint32_t v;
  std::memcpy(&v, &f, 4);
  Put32(b, v);
}
void PutText(Bytes& b, const std::string& text) {
  b.push_back(static_cast<BYTE>(text.size()));
  b.insert(b.end(), text.begin(), text.end());
}

// The layout columns in map order: 13 down to 0 share the first bucket, the
// newest first; 31 and 32 lie in buckets 1 and 2.
Bytes LayoutColumns() {
  Bytes b;
  PutText(b, "Slutt");    // 13 last-page text
  PutText(b, "Tittel");   // 12 title-page document heading
  PutText(b, "Bunn");     // 11 footer text
  PutText(b, "Topp");     // 10 header document heading
  PutText(b, "KNO");      // 9 signature
  PutText(b, "Side:  ");  // 8 page-number prefix
  Put32(b, 3);            // 7 first page
  PutFloat(b, 0.25f);     // 6 pen width 2
  PutFloat(b, 0.5f);      // 5 pen width 1
  PutFloat(b, 10.0f);     // 4 right margin
  PutFloat(b, 20.0f);     // 3 left margin
  PutFloat(b, 12.0f);     // 2 bottom margin
  PutFloat(b, 15.0f);     // 1 top margin
  Put32(b, 0x077F7FDE);   // 0 flags
  return b;
}

// The two lists in place: the font list with one font, the blank-line list
// with one count.
Bytes Lists() {
  Bytes b;
  Put32(b, 0x7FFFFFFF);  // maximum
  Put32(b, 0);           // owned flag
  Put16(b, 1);           // one record
  Put16(b, 0xFFFF);      // a new class
  Put16(b, 510);
  Put16(b, 13);
  for (char c : std::string("CSkriftRecord")) b.push_back(static_cast<BYTE>(c));
  Put32(b, 0x0000FF);                                       // 15 colour
  Put32(b, 110);                                            // 14 size
  PutText(b, "Arial");                                      // 13 face name
  for (BYTE v : {34, 2, 0, 0, 0, 0, 1, 0}) b.push_back(v);  // 12 .. 5
  Put32(b, 700);                                            // 4 weight
  Put32(b, 0);                                              // 3 orientation
  Put32(b, 0);                                              // 2 escapement
  Put32(b, 0);                                              // 1 width
  Put32(b, static_cast<std::uint32_t>(-15));                // 0 height
  Put16(b, 0);                                              // no back references
  Put32(b, 0x7FFFFFFF);
  Put32(b, 0);
  Put16(b, 1);
  Put16(b, 0xFFFF);
  Put16(b, 510);
  Put16(b, 13);
  for (char c : std::string("CBlankeRecord")) b.push_back(static_cast<BYTE>(c));
  Put32(b, 2);  // 0 count
  Put16(b, 0);
  return b;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class Doc : public CTvxDocument {};

}  // namespace

TEST(PageLayoutArchive, FileBefore605LoadsWithoutTheProjectHeadings) {
  Bytes noRefs;
  Put16(noRefs, 0);
  Bytes file = Concat({LayoutColumns(), noRefs, Lists()});

  Doc doc;
  doc.SetFileVersion(604);
  auto* root = new CKjoringRecord;
  doc.SetRootRecord(root);
  {
    CMemFile in(file.data(), static_cast<UINT>(file.size()));
    CArchive ar(&in, CArchive::load);
    ar.m_pDocument = &doc;
    CTvxDocumentModeScope mode(TVX_MODE_OPENING);
    root->Serialize(ar);
    EXPECT_TRUE(ar.IsBufferEmpty());
  }
  EXPECT_EQ(root->m_lastPageText, "Slutt");
  EXPECT_EQ(root->m_signature, "KNO");
  EXPECT_EQ(root->m_firstPage, 3);
  EXPECT_FLOAT_EQ(root->m_penWidth2, 0.25f);
  EXPECT_FLOAT_EQ(root->m_topMargin, 15.0f);
  EXPECT_EQ(root->m_flags, 125796318);
  EXPECT_EQ(root->m_headerProjectText, "");
  EXPECT_EQ(root->m_titleProjectText, "");
  ASSERT_EQ(root->GetFontList().GetCount(), 1);
  EXPECT_EQ(root->GetFont(0)->m_faceName, "Arial");
  EXPECT_EQ(root->GetFont(0)->m_height, -15);
  EXPECT_EQ(root->GetFont(0)->m_underline, 1);
  EXPECT_EQ(root->GetBlankLines(0), 2);

  // Saved by the current program: both headings are in the file.
  doc.SetFileVersion(610);
  CMemFile out;
  {
    CArchive ar(&out, CArchive::store);
    ar.m_pDocument = &doc;
    root->Serialize(ar);
  }
  Bytes headings;
  PutText(headings, "");  // 31
  PutText(headings, "");  // 32
  EXPECT_EQ(out.GetBytes(), Concat({LayoutColumns(), headings, noRefs, Lists()}));
}

TEST(PageLayoutArchive, File605ReadsTheProjectHeadings) {
  Bytes headings;
  PutText(headings, "Prosjekt");
  PutText(headings, "Tittel\r\nlinje 2");
  Bytes noRefs;
  Put16(noRefs, 0);
  Bytes file = Concat({LayoutColumns(), headings, noRefs, Lists()});
  Doc doc;
  doc.SetFileVersion(605);
  auto* root = new CKjoringRecord;
  doc.SetRootRecord(root);
  CMemFile in(file.data(), static_cast<UINT>(file.size()));
  CArchive ar(&in, CArchive::load);
  ar.m_pDocument = &doc;
  CTvxDocumentModeScope mode(TVX_MODE_OPENING);
  root->Serialize(ar);
  EXPECT_EQ(root->m_headerProjectText, "Prosjekt");
  EXPECT_EQ(root->m_titleProjectText, "Tittel\r\nlinje 2");
  EXPECT_EQ(root->GetBlankLines(0), 2);
}
