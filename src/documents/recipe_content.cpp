/*
 * Moves read recipe content into the worksheet and names document places in number errors.
 * ChooseStyle fills a RecipeContent's style part from the style box and the reference library;
 * FillWorksheet resets the worksheet and applies the whole content, mash schedule included, in one
 * pass.
 */
#include "documents/recipe_content.h"

#include "platform/number_text.h"
#include "platform/user_error.h"
#include "platform/utf8.h"

namespace zy {

void ChooseStyle(std::string_view styleName, RecipeWorksheet& worksheet, RecipeContent& content) {
  const std::vector<std::string>& styles = worksheet.style.items;
  // A recipe without a style selects none, even when the library holds a style without a name.
  for (size_t i = 0; i < styles.size() && !styleName.empty(); ++i) {
    // The first box entry equal to the name ignoring case wins; with none, styleIndex stays -1 and
    // no panel is taken.
    if (SameTextIgnoringCase(styles[i], styleName)) {
      content.styleIndex = static_cast<int>(i);
      content.styleText = styles[i];
      break;
    }
  }
  if (content.styleIndex < 0) return;
  ReferenceData& reference = worksheet.reference();
  for (size_t i = 0, n = reference.Count(Section::Styles); i < n; ++i) {
    // The library is matched exactly against the box entry's text, not the given name: "ipa" picks
    // the box entry "IPA", then every library record named "IPA" gives a panel.
    if (reference.Field(Section::Styles, i, "name") != content.styleText) continue;
    StyleRecord s = ReadStyle(reference, i);
    content.stylePanels.push_back({worksheet.StyleRangeTexts(s), RecipeWorksheet::StyleBalanceRange(s)});
  }
}

void FillWorksheet(RecipeContent& c, RecipeWorksheet& w) {
  w.ResetWorksheet();
  w.recipeName.text = std::move(c.name);
  w.style.itemIndex = c.styleIndex;
  w.style.text = std::move(c.styleText);
  // Panels are applied in order, so the last one's lines and balance range are what the worksheet
  // keeps.
  for (const StylePanelTexts& panel : c.stylePanels) {
    for (size_t i = 0; i < panel.lines.size(); ++i) w.styleLines[i].text = panel.lines[i];
    w.SetBalanceRange(panel.balanceRange.first, panel.balanceRange.second);
  }
  w.colour.text = std::move(c.colour);
  w.bitterness.text = std::move(c.ibu);
  w.originalGravity.text = std::move(c.og);
  w.finalGravity.text = std::move(c.fg);
  w.alcohol.text = std::move(c.abv);
  w.batchSize.text = std::move(c.batch);
  w.workingVolume.text = std::move(c.workingVolume);
  w.hydromodule.text = std::move(c.hydromodule);
  w.efficiency.text = std::move(c.efficiency);
  w.boilTime.text = std::move(c.boilTime);
  if (c.days) w.fermentationDays.text = std::move(*c.days);
  for (WorksheetTable t : kWorksheetTables)
    for (const auto& cells : c.rows[static_cast<size_t>(t)]) w.AppendRow(t, cells);
  w.yeast.text = std::move(c.yeast);
  if (c.attenuation) w.attenuation.text = std::move(*c.attenuation);

  MashSchedule& mash = w.mash();
  for (auto& [temperature, time] : c.rests) mash.AppendRest(std::move(temperature), std::move(time));
  // A chart that fails to draw is held back so the comment, the recalculation and the dry-hop
  // totals still happen; if Recalculate throws, its error leaves first and the held one is not
  // thrown.
  std::optional<NumberFormatError> chartError;
  try {
    mash.Draw();
  } catch (const NumberFormatError& e) {
    chartError = e;
  }
  mash.comment = std::move(c.comment);
  w.Recalculate();
  w.RefreshDryHopTotals();
  if (chartError) throw *chartError;
}

std::string DescribePlace(const DocumentPlace& place) {
  std::string text = "Файл «" + std::string(place.file) + "», элемент <" + std::string(place.element) + ">";
  if (!place.record.empty()) {
    text += " записи <" + std::string(place.record) + "> № " + std::to_string(place.number);
    if (!place.recordName.empty()) text += " «" + std::string(place.recordName) + "»";
  }
  return text;
}

double DocumentNumber(std::string_view text, const DocumentPlace& place) {
  try {
    return ParseNumber(text);
  } catch (const NumberFormatError& e) {
    throw NumberFormatError(e.text(), false, DescribePlace(place));
  }
}

}  // namespace zy
