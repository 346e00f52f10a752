#pragma once
// The record infos of the record classes by the tree their records stand in.
// The programs share record classes (a span, a bar layer, a load) and each
// describes them its own way: its run record gives the columns' formats, its
// administrators their limits. One process can hold documents of several
// programs (the dump tool, the tests), so a class's columns are described once
// per kind of tree, by the class of the tree's top record, and a record takes
// the info of the tree it is in.
class CTvxRecord;
class CTvxRecordInfo;
struct CRuntimeClass;

// The class of the top record of the tree `record` stands in; the document's
// root for a record no list holds yet (one being read), else its own class.
const CRuntimeClass* TvxDescribingTreeClass(const CTvxRecord& record);
// The info of `recordClass` described in a tree of `treeClass`; null when
// none was made yet.
CTvxRecordInfo* TvxFindTreeRecordInfo(const CRuntimeClass* recordClass, const CRuntimeClass* treeClass);
// Enters a newly described info as the one of its class in trees of `treeClass`.
void TvxAddTreeRecordInfo(CTvxRecordInfo* info, const CRuntimeClass* treeClass);
// Whether `info` is the one of `record`'s class in the tree it stands in now.
bool TvxRecordInfoFitsTree(const CTvxRecord& record, const CTvxRecordInfo* info);
