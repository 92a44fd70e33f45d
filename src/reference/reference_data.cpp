/*
 * Names the library's sections and records, seeds and loads the library file, and builds the texts
 * that the pickers, the reference editor and the style panel show from its records. Every read
 * goes through ReferenceData::Field, which finds the section under the root, then the record by
 * position, then the field by name. A missing section or field is added empty to the in-memory
 * document, so reading can change what the next save writes. The picker texts read their fields in
 * a fixed order, and missing fields are appended in that same order.
 */
#include "reference/reference_data.h"

#include <system_error>

#include "platform/number_text.h"
#include "platform/site_address.h"
#include "platform/text_file.h"
#include "platform/user_error.h"

namespace zy {

std::string_view SectionName(Section section) {
  switch (section) {
    case Section::Styles: return "styles";
    case Section::Grains: return "grains";
    case Section::Hops: return "hops";
    case Section::Yeasts: return "yeasts";
    case Section::Miscs: return "miscs";
  }
  // An empty name for a value outside the enum.
  return {};
}

std::string_view RecordName(Section section) {
  switch (section) {
    case Section::Styles: return "style";
    case Section::Grains: return "grain";
    case Section::Hops: return "hop";
    case Section::Yeasts: return "yeast";
    case Section::Miscs: return "misc";
  }
  return {};
}

// The first line opens the root and holds the comment with the site address, and the last closes
// it, so the lines form a document only when joined. Each section holds one sample record.
std::vector<std::string> DefaultReferenceLines() {
  return {
      "<?xml version=\"1.0\" encoding=\"windows-1251\"?><zymartarus><!--Zymarta Data File - " +
          std::string(kSiteAddress) + "-->",
      "<styles><style><name>American Amber Ale</name><OG_Min>1.045</OG_Min><OG_Max>1.060</OG_Max><FG_Min>1.010</"
      "FG_Min><FG_Max>1.015</FG_Max><IBU_Min>25</IBU_Min><IBU_Max>40</IBU_Max>",
      "<Colour_Min>10</Colour_Min><Colour_Max>17</Colour_Max><ABV_Min>4.5</ABV_Min><ABV_Max>6.0</ABV_Max></style></"
      "styles>",
      "<grains><grain><name>Acidulated Malt</name><colour>1.8</colour><potential>65</potential><type>Grain</type></"
      "grain></grains>",
      "<hops><hop><name>Admiral</name><alpha>10.6</alpha></hop></hops>",
      "<yeasts><yeast><name>Safale S-04</name><aa>75.0</aa></yeast></yeasts>",
      "<miscs><misc><name>Мед</name><type>Жидкость</type><use>Кипячение</use></misc></miscs></zymartarus>",
  };
}

void ReferenceData::EnsureReferenceFile() const { file_.EnsureFile(DefaultReferenceLines()); }

void ReferenceData::LoadReferenceData() {
  // An unreadable library leaves the pickers empty for the run.
  file_.Load("<?xml version=\"1.0\" encoding=\"windows-1251\"?><zymartarus/>");
}

XmlElement ReferenceData::Root() { return file_.document().Root(); }

// Every child element of the section counts as a record, whatever its name. Counting adds the
// section when it is missing.
size_t ReferenceData::Count(Section section) { return SectionElement(section).ChildCount(); }

// A position past the last record gives an empty text and adds no record, though the section
// itself is still added when missing.
std::string ReferenceData::Field(Section section, size_t position, std::string_view field) {
  XmlElement record = SectionElement(section).ChildAt(position);
  return record ? record.ChildText(field) : std::string();
}

XmlElement ReferenceData::SectionElement(Section section) { return Root().Child(SectionName(section)); }

void ReferenceData::SaveReferenceData() { file_.Save(); }

std::string PickerItemText(ReferenceData& data, Section section, size_t position, ColourUnit unit) {
  // Fields are read one after another: a missing one is added to the document in this order.
  auto f = [&](std::string_view field) { return data.Field(section, position, field); };
  switch (section) {
    case Section::Styles:
    case Section::Miscs: return f("name");
    case Section::Grains: {
      std::string name = f("name");
      std::string colour = f("colour");
      // The library's text as stored in SRM; converted only for EBC.
      if (unit == ColourUnit::Ebc) colour = FormatNumber(EbcFromSrm(ParseNumber(colour), ColourRounding::Tenth));
      std::string type = f("type");
      // In SRM the default grain reads "Acidulated Malt   (цвет 1.8 srm)   -   Grain".
      return name + "   (цвет " + colour + (unit == ColourUnit::Ebc ? " ebc)   -   " : " srm)   -   ") + type;
    }
    case Section::Hops: {
      std::string name = f("name");
      std::string alpha = f("alpha");
      // The default hop has no hoptype, so it is added empty and the item ends in "-   " with
      // nothing after it.
      std::string type = f("hoptype");
      return name + "   (альфа " + alpha + ")   -   " + type;
    }
    case Section::Yeasts: {
      std::string name = f("name");
      std::string type = f("yeasttype");
      std::string temperature = f("yeasttemp");
      return name + "   -   " + type + " (тем-ра брожения " + temperature + "гр)";
    }
  }
  return {};
}

// Each item is pushed as soon as it is built, so an exception from PickerItemText leaves the
// earlier items in `items`.
void AppendPickerItems(ReferenceData& data, Section section, ColourUnit unit, std::vector<std::string>& items) {
  size_t count = data.Count(section);
  for (size_t i = 0; i < count; ++i) items.push_back(PickerItemText(data, section, i, unit));
}

std::string AddedPickerItemText(ReferenceData& data, Section section, size_t position) {
  // Other sections ignore the unit, so passing SRM gives exactly the start-up text.
  if (section != Section::Grains) return PickerItemText(data, section, position, ColourUnit::Srm);
  std::string name = data.Field(section, position, "name");
  std::string colour = data.Field(section, position, "colour");
  std::string type = data.Field(section, position, "type");
  // Grains get the colour as stored, without unit or conversion: "Acidulated Malt   (цвет 1.8)   -
  // Grain".
  return name + "   (цвет " + colour + ")   -   " + type;
}

// Used after a deletion. Compared with the start-up form, hops lose the type and yeasts lose the
// temperature, and grains take the added form.
std::string RebuiltPickerItemText(ReferenceData& data, Section section, size_t position) {
  auto f = [&](std::string_view field) { return data.Field(section, position, field); };
  switch (section) {
    case Section::Grains: return AddedPickerItemText(data, section, position);
    case Section::Hops: {
      // The name is read in its own statement so that it is looked up before alpha. Within one
      // expression the order in which the operands of + are evaluated is unspecified.
      std::string name = f("name");
      return name + "   (альфа " + f("alpha") + ")";
    }
    case Section::Yeasts: {
      std::string name = f("name");
      return name + "   -   " + f("yeasttype");
    }
    default: return f("name");
  }
}

// Reads the eleven fields in declaration order and keeps them as texts, unparsed; each missing one
// is added empty to the document.
StyleRecord ReadStyle(ReferenceData& data, size_t position) {
  auto f = [&](std::string_view field) { return data.Field(Section::Styles, position, field); };
  StyleRecord s;
  s.name = f("name");
  s.ogMin = f("OG_Min");
  s.ogMax = f("OG_Max");
  s.fgMin = f("FG_Min");
  s.fgMax = f("FG_Max");
  s.ibuMin = f("IBU_Min");
  s.ibuMax = f("IBU_Max");
  s.colourMin = f("Colour_Min");
  s.colourMax = f("Colour_Max");
  s.abvMin = f("ABV_Min");
  s.abvMax = f("ABV_Max");
  return s;
}

}  // namespace zy
