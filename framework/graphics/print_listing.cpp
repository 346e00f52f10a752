/*
 * Turns a print file into text by pulling records one at a time from a CTvxPrintReader and
 * formatting each as one line. The path overload opens the file and hands it to the CFile
 * overload, which lists the header and then loops until the end record or a failed read. Operands
 * walks the same layout string the reader used to fill the record, so both sides must agree on it.
 * Lines are appended to the caller's vector as they are made, so a listing that stops early keeps
 * what came before and gets an error line at its end.
 */
#include "framework/graphics/print_listing.h"

#include <cstdio>
#include <cstring>

#include "framework/graphics/print_reader.h"

namespace {

// The index is the opcode, so a name may only be added or moved together with its opcode. A list
// with too few names still compiles and leaves null pointers at the end, which TvxPrintOpcodeName
// would hand out.
const char* const kNames[TVX_PRINT_OPCODE_COUNT] = {
    "End",
    "Text",
    "DefineColumn",
    "DefineColumnFitText",
    "DeleteColumn",
    "DefineTab",
    "DefineDecimalTab",
    "DeleteTab",
    "Reserved8",
    "DefineFont",
    "BeginTableOfContents",
    "ChapterPageBreak",
    "Reserved12",
    "SetMargin",
    "SetFirstPageNumber",
    "SetPageNumberPrefix",
    "SelectColumn",
    "SetIndent",
    "SetWrapMode",
    "SetAlignment",
    "SelectTextFont",
    "Reserved21",
    "Reserved22",
    "BeginRepeatHeader",
    "EndRepeatHeader",
    "EndRepeat",
    "BeginPageHeader",
    "EndPageHeader",
    "BeginPageFooter",
    "EndPageFooter",
    "BeginKeepTogether",
    "EndKeepTogether",
    "BeginFigure",
    "EndFigure",
    "OutputOn",
    "OutputOff",
    "Reserved36",
    "NewLines",
    "Reserved38",
    "NewPage",
    "Reserved40",
    "Reserved41",
    "Comment",
    "PageNumber",
    "Reserved44",
    "Reserved45",
    "Reserved46",
    "Reserved47",
    "Reserved48",
    "Heading",
    "HeadingTextAtTab",
    "TextAtTab",
    "ResetMeasure",
    "MeasureText",
    "MeasureTabSpan",
    "SetMapMode",
    "RestoreMapMode",
    "SetViewportOrg",
    "RestoreViewportOrg",
    "SetTextAlign",
    "RestoreTextAlign",
    "SetTextColor",
    "RestoreTextColor",
    "SetBkColor",
    "RestoreBkColor",
    "SetBkMode",
    "RestoreBkMode",
    "SetPolyFillMode",
    "RestorePolyFillMode",
    "SetTickSize",
    "SetArrowSize",
    "SelectPen",
    "SelectPenIndirect",
    "RestorePen",
    "SelectFont",
    "SelectFontIndirect",
    "RestoreFont",
    "SelectSolidBrush",
    "SelectHatchBrush",
    "RestoreBrush",
    "TextOut",
    "DrawText",
    "MoveTo",
    "LineTo",
    "Rectangle",
    "RoundRect",
    "Ellipse",
    "EllipseAt",
    "Arc",
    "Chord",
    "Pie",
    "Polyline",
    "Polygon",
    "PolyPolygon",
    "ColouredLine",
    "DimensionLine",
    "ArrowLine",
    "ArrowLineText",
    "ScaleLine",
    "BreakMark",
    "NumberCircle",
    "HorizontalRule",
    "Reserved102",
    "PageFrame",
    "BeginPath",
    "EndPath",
    "ArcTo",
    "FlattenPath",
    "FillPath",
    "StrokePath",
    "StrokeAndFillPath",
    "SetArcDirection",
};

// Iterates as unsigned char so that bytes from 0x80 up are not negative and pass the
// control-character test. They are copied unchanged, which keeps multi-byte UTF-8 intact: the two
// bytes C3 A6 come out as they went in, while a byte 7 becomes \x07.
std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02X", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

// Six significant digits without trailing zeros: 2.5 gives 2.5 and 1234567 gives 1.23457e+06, so
// two nearly equal values can list alike.
std::string Float(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

std::string Font(const LOGFONT& f) {
  std::string s = "{";
  for (long v : {static_cast<long>(f.lfHeight), static_cast<long>(f.lfWidth), static_cast<long>(f.lfEscapement),
                 static_cast<long>(f.lfOrientation), static_cast<long>(f.lfWeight)})
    s += std::to_string(v) + " ";
  // The byte fields go through to_string, which prints them as numbers; appended directly they
  // would become raw characters.
  for (BYTE b : {f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision, f.lfClipPrecision,
                 f.lfQuality, f.lfPitchAndFamily})
    s += std::to_string(b) + " ";
  return s + Quote(f.lfFaceName) + "}";
}

std::string Pen(const LOGPEN& p) {
  return "{" + std::to_string(p.lopnStyle) + " " + std::to_string(p.lopnWidth.x) + " " + std::to_string(p.lopnWidth.y) +
         " " + std::to_string(p.lopnColor) + "}";
}

// Lists count points starting at from, stopping early where the vector ends. No points gives "[]",
// so the operand still shows in the line.
std::string Points(const std::vector<CTvxPoint>& points, size_t from, size_t count) {
  std::string s = "[";
  for (size_t i = from; i < from + count && i < points.size(); ++i) {
    if (i > from) s += " ";
    s += "(" + Float(points[i].x) + "," + Float(points[i].y) + ")";
  }
  return s + "]";
}

// Gives each operand a leading space, so the result can follow the opcode name directly and is
// empty for a record without operands. Records that the reader takes apart by hand have no usable
// layout and are handled first.
std::string Operands(const CTvxPrintRecord& r) {
  std::string s;
  auto add = [&s](const std::string& part) { s += " " + part; };
  switch (r.opcode) {
    case OP_Text: add(Quote(r.text)); return s;
    case OP_Reserved21:
    case OP_Reserved22:
      // A variant record holds two ints and then, depending on the second, one more int, a string
      // or eight bytes. Listing ints, strings and bytes in that order therefore matches the file
      // order.
      for (std::int32_t v : r.ints) add(std::to_string(v));
      for (const std::string& t : r.strings) add(Quote(t));
      for (BYTE b : r.bytes) add(std::to_string(b));
      return s;
    case OP_PolyPolygon: {
      // The number of polygons comes first, then the point count of each, then all their points in
      // one bracket.
      add(std::to_string(r.counts.size()));
      for (std::int32_t c : r.counts) add(std::to_string(c));
      add(Points(r.points, 0, r.points.size()));
      return s;
    }
    default: break;
  }
  // One cursor per kind, because the record stores each kind in its own vector and only the layout
  // knows how they were mixed. For "isi" the output is ints[0], strings[0], ints[1]. Points, font
  // and pen need no cursor, as a record has one place for each.
  size_t ii = 0, fi = 0, bi = 0, si = 0;
  for (const char* k = TvxPrintRecordLayout(r.opcode); k && *k; ++k) {
    switch (*k) {
      case 'i':
        // The size test lets a record with fewer values than its layout asks for list what it has
        // instead of reading past the vector.
        if (ii < r.ints.size()) add(std::to_string(r.ints[ii++]));
        break;
      case 'f':
        if (fi < r.floats.size()) add(Float(r.floats[fi++]));
        break;
      case 'b':
        if (bi < r.bytes.size()) add(std::to_string(r.bytes[bi++]));
        break;
      case 's':
        if (si < r.strings.size()) add(Quote(r.strings[si++]));
        break;
      case 'p': add(Points(r.points, 0, r.points.size())); break;
      case 'F': add(Font(r.font)); break;
      case 'P': add(Pen(r.pen)); break;
      default: break;
    }
  }
  return s;
}

const char* StatusText(CTvxPrintReader::Status status) {
  switch (status) {
    case CTvxPrintReader::truncated: return "the data ends inside a record";
    case CTvxPrintReader::badOpcode: return "unknown opcode";
    case CTvxPrintReader::badCount: return "negative length or count";
    case CTvxPrintReader::badHeader: return "not a print file of this version";
    // Reached with endOfData: the listing returns as soon as it sees an end record, so running out
    // of data between records means there was none.
    default: return "the data ends without an end record";
  }
}

}  // namespace

const char* TvxPrintOpcodeName(int opcode) {
  if (opcode < 0 || opcode >= TVX_PRINT_OPCODE_COUNT) return "?";
  return kNames[opcode];
}

bool TvxListPrintFile(CFile& file, std::vector<std::string>& lines, const CTvxPrintListingOptions& options) {
  file.SeekToBegin();
  CTvxPrintReader reader(file);
  CTvxPrintFileHeader header;
  if (!reader.ReadHeader(header)) {
    lines.push_back("error: " + std::string(StatusText(CTvxPrintReader::badHeader)));
    return false;
  }
  // The extra 0 makes the single character a terminated string. A decimal sign of 0 would give an
  // empty one, so it is listed as a bare 0 without quotes.
  const char sign[2] = {header.decimalSign, 0};
  lines.push_back("header magic=" + std::to_string(header.magic) + " version=" + std::to_string(header.version) +
                  " contents=" + std::to_string(header.tableOfContents) +
                  " time=" + (options.showTime ? std::to_string(header.time) : std::string("*")) +
                  " decimal=" + (header.decimalSign ? "'" + std::string(sign) + "'" : "0"));
  CTvxPrintRecord record;
  while (reader.ReadRecord(record)) {
    std::string line;
    if (options.showOffsets) line = std::to_string(record.position) + ": ";
    line += TvxPrintOpcodeName(record.opcode);
    line += Operands(record);
    lines.push_back(line);
    // Bytes after the end record are not looked at.
    if (record.opcode == OP_End) return true;
  }
  // The offset is where reading stopped, not where the record began. An unknown opcode at offset
  // 20 is reported at 24, since its four bytes were already read.
  lines.push_back("error at offset " + std::to_string(reader.GetPosition()) + ": " + StatusText(reader.GetStatus()));
  return false;
}

bool TvxListPrintFile(const std::string& path, std::vector<std::string>& lines,
                      const CTvxPrintListingOptions& options) {
  CFile file;
  CFileException error;
  if (!file.Open(path, CFile::modeRead, &error)) {
    lines.push_back("error: cannot open " + path + " (" + std::strerror(static_cast<int>(error.m_lOsError)) + ")");
    return false;
  }
  // A directory opens but does not read; a failing disk may stop anywhere.
  try {
    // Lines added before an exception stay in the vector, and the error line follows them.
    return TvxListPrintFile(file, lines, options);
  } catch (const CFileException& e) {
    lines.push_back("error: cannot read " + path + " (" + std::strerror(static_cast<int>(e.m_lOsError)) + ")");
  } catch (const CException&) {
    lines.push_back("error: cannot read " + path);
  }
  return false;
}
