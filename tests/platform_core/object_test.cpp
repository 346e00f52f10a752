/*
 * Exercises runtime class information, the string table and exception causes. Three small classes
 * are registered by macro into one tree: CTestCircle derives from CTestShape, which like
 * CTestAbstract derives from CObject. The class tests query that tree by name, by kind and by
 * downcast, while the string tests register a table from text and read it back by id.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/exceptions.h"
#include "platform/core/object.h"
#include "platform/core/resources.h"

class CTestShape : public CObject {
  TVX_DECLARE_SERIAL(CTestShape)
};
class CTestCircle : public CTestShape {
  TVX_DECLARE_SERIAL(CTestCircle)
};
class CTestAbstract : public CObject {
  TVX_DECLARE_DYNAMIC(CTestAbstract)
};

TVX_IMPLEMENT_SERIAL(CTestShape, CObject, 510)
TVX_IMPLEMENT_SERIAL(CTestCircle, CTestShape, VERSIONABLE_SCHEMA | 520)
TVX_IMPLEMENT_DYNAMIC(CTestAbstract, CObject)

TEST(RuntimeClass, NamesBaseAndSchema) {
  const CRuntimeClass* c = RUNTIME_CLASS(CTestCircle);
  EXPECT_STREQ(c->m_lpszClassName, "CTestCircle");
  EXPECT_EQ(c->m_pBaseClass, RUNTIME_CLASS(CTestShape));
  // The schema comes back without the VERSIONABLE_SCHEMA flag that was or'ed into 520 at
  // registration.
  EXPECT_EQ(c->GetSchema(), 520u);
  EXPECT_TRUE(c->IsSerializable());
  EXPECT_FALSE(RUNTIME_CLASS(CTestAbstract)->IsSerializable());
}

TEST(RuntimeClass, CreatesByNameAndTestsKinds) {
  const CRuntimeClass* c = CRuntimeClass::FromName("CTestCircle");
  ASSERT_EQ(c, RUNTIME_CLASS(CTestCircle));
  // The caller owns what CreateObject returns, so the unique_ptr deletes it through CObject.
  std::unique_ptr<CObject> obj(c->CreateObject());
  ASSERT_TRUE(obj);
  EXPECT_EQ(obj->GetRuntimeClass(), RUNTIME_CLASS(CTestCircle));
  EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CTestShape)));
  EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(obj->IsKindOf(RUNTIME_CLASS(CTestAbstract)));
  EXPECT_NE(DynamicDowncast<CTestShape>(obj.get()), nullptr);
  EXPECT_EQ(DynamicDowncast<CTestAbstract>(obj.get()), nullptr);
}

TEST(RuntimeClass, UnknownOrAbstractClassCreatesNothing) {
  EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
  EXPECT_EQ(RUNTIME_CLASS(CTestAbstract)->CreateObject(), nullptr);
}

TEST(StringTable, ParsesIdsQuotesAndEscapes) {
  // Id 90003 has no quoted text and 90004 no closing quote, so neither gets an entry.
  tvx::RegisterStringTable(
      "# comment\n"
      "  90001 \"Første\"\n"
      "90002 \"with \\\"quotes\\\" and\\nnewline\"\n"
      "90003 broken\n"
      "90004 \"unterminated\n");
  EXPECT_EQ(TvxLoadString(90001), "Første");
  EXPECT_EQ(TvxLoadString(90002), "with \"quotes\" and\nnewline");
  EXPECT_FALSE(TvxHasString(90003));
  EXPECT_FALSE(TvxHasString(90004));
  // An unknown id loads as an empty string; only TvxHasString tells it from an empty entry.
  EXPECT_EQ(TvxLoadString(90005), "");
}

TEST(StringTable, SharedTableIsCompiledIn) {
  EXPECT_EQ(TvxLoadString(27400), "Ja");
  EXPECT_EQ(TvxLoadString(27401), "Nei");
}

TEST(Exceptions, KindsAndCauses) {
  try {
    TvxThrowArchiveException(CArchiveException::badClass);
  } catch (CException& e) {
    auto* ae = DynamicDowncast<CArchiveException>(&e);
    ASSERT_NE(ae, nullptr);
    // Pins the number behind badClass, so reordering the causes fails here.
    EXPECT_EQ(ae->m_cause, 6);
  }
  EXPECT_EQ(CFileException::CauseFromErrno(ENOENT), CFileException::fileNotFound);
  EXPECT_EQ(CFileException::CauseFromErrno(ENOSPC), CFileException::diskFull);
}
