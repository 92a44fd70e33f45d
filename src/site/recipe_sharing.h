#pragma once
// Publishing the recipe as a story on the site: the recipe as the story's
// texts in the site's BBCode, the stamp that names the uploaded files, and the
// story form's fields.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mash/mash_scheme.h"
#include "platform/http_client.h"
#include "reference/colour_unit.h"
#include "site/site_config.h"

namespace zy {

class RecipeWorksheet;

// The recipe as the story shows it: the displayed texts at the moment of sharing.
struct ShareInputs {
  std::string name, style;                        // Edit1, cb1styles
  std::string colour, colourHex;                  // Edit8srm in the colour unit, its swatch code
  ColourUnit unit = ColourUnit::Srm;              //
  std::string ibu, og, ogPlato;                   // Edit6ibu, Edit4np, labelnp
  std::string fg, fgPlato, abv;                   // Edit5kp, Labelkp, Edit7al
  std::string batch, workingVolume;               // Edit2partbruh, Edit2part
  std::string hydromodule, efficiency;            // Edit2gm, Edit3ef
  std::string boilTime, days;                     // Edit3time, Edit2bro
  std::string grainTotal, hopTotal;               // labelgrain, labelhop
  std::string dryHopCaption;                      // CH2dryhop
  std::string yeast, attenuation;                 // ComboBox4, Edit9aa
  std::vector<std::vector<std::string>> grains;   // name, colour, kg
  std::vector<std::vector<std::string>> hops;     // name, alpha, grams, minutes
  std::vector<std::vector<std::string>> miscs;    // name, use, grams, minutes
  std::vector<std::vector<std::string>> dryHops;  // name, alpha, grams, day
  std::vector<MashStep> rests;
  std::vector<std::string> comment;     // the mash comment's lines
  double grainKg = 0;                   // SumGrainKg
  std::string trubLoss;                 // the setting bruh
  std::string boilOffRate;              // the settings window's Edit6, litres an hour
  std::optional<std::string> textLine;  // the text-line controller's line, when it takes the schedule
};

// Reads the worksheet and the mash schedule. A grain amount that is not a
// number throws NumberFormatError (the grain total needs it).
ShareInputs ShareInputsOf(const RecipeWorksheet& worksheet);

// YYDDMMhhmmss of the local time: 1 August 2021, 14:30:05 gives "210108143005".
std::string ShareStamp(std::chrono::system_clock::time_point when);

// "(белковая пауза)" and the like for a rest's whole-degree temperature; empty for none.
std::string_view RestName(int temperature);
// A grain line "Pilsner  -  Malt" is searched on the site as "Pilsner".
std::string_view SearchName(std::string_view grainName);

struct ShareTexts {
  std::string title, shortStory, fullStory, json, search, colourIndex, tags;
};

// The story's texts. A value that must be a number and is not throws
// NumberFormatError naming it.
ShareTexts ComposeShare(const ShareInputs& in, const SiteConfig& site, const std::string& stamp);

// The story form's fields in the site's order, ending with the form token.
HttpFields StoryFields(const ShareTexts& texts, const std::string& token);

}  // namespace zy
