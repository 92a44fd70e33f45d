/*
 * Connects the site's parts to the program. The Site owns the configuration, the runner switch and
 * the clock, and it builds the news and recipe-browser parts on top of them. Sharing does all its
 * local work first, on the calling thread: it stamps and paints the chart, writes the picture and
 * the recipe file, and reads the inputs into the story texts. It then hands the runner a transfer
 * that uploads the files, logs in, fetches the story form's token and posts the story. The finish
 * removes the temporary recipe file and rethrows any failure.
 */
#include "site/site.h"

#include <memory>
#include <system_error>

#include "core/recipe_worksheet.h"
#include "documents/recipe_document.h"
#include "platform/site_address.h"
#include "platform/text_file.h"
#include "settings/settings_document.h"
#include "settings/settings_form.h"
#include "site/recipe_sharing.h"
#include "site/site_requests.h"

namespace zy {

namespace {

// The sharing's recipe file: removed when the sharing ends, however it ends.
class TemporaryFile {
 public:
  // The file is removed on destruction as well as by Remove. So it goes even when the task is
  // dropped without its finish running.
  explicit TemporaryFile(std::filesystem::path path) : path_(std::move(path)) {}
  ~TemporaryFile() { Remove(); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  void Remove() {
    std::error_code ec;
    // The error_code overload does not throw, so removing a missing file, or removing it twice, is
    // harmless.
    std::filesystem::remove(path_, ec);
  }

 private:
  std::filesystem::path path_;
};

}  // namespace

// news_ and browser_ keep references to config_ and runner_. Both are declared earlier, so they
// already exist, and later assignments to config_ reach them.
Site::Site(Parts parts)
    : parts_(std::move(parts)),
      config_(DefaultSiteConfig()),
      news_(config_, parts_.http, runner_, parts_.dialogs),
      browser_(config_, parts_.http, runner_, parts_.dialogs, parts_.worksheet, parts_.programDirectory) {}

void Site::StartUp() {
  std::string problem;
  // The settings are read before FormCreate, so the recipe window starts with the configured
  // addresses.
  config_ = ReadSiteConfig(parts_.settings, problem);
  if (!problem.empty()) parts_.dialogs.Error(problem);
  browser_.FormCreate();
}

// The version is checked only when the setting is exactly "true".
void Site::TimerAdvTimer() { news_.TimerAdvTimer(parts_.settings.GetOrDefault(settings_key::kCheckVersion) == "true"); }

std::filesystem::path Site::TemporaryDirectory() const {
  return temporaryDirectory_ ? *temporaryDirectory_ : std::filesystem::temp_directory_path();
}

std::pair<std::string, std::string> Site::Credentials() {
  std::string login = parts_.settings.GetOrDefault(settings_key::kLogin);
  std::string password = parts_.credentials.Read().value_or("");
  // An empty login or an empty password falls back to both guest values, never a mix of the two.
  if (login.empty() || password.empty()) return {config_.guestLogin, config_.guestPassword};
  return {login, password};
}

void Site::N19Click(const std::string& asker) {
  RecipeWorksheet& w = parts_.worksheet;
  std::string stamp = ShareStamp(clock_->Now());
  std::filesystem::path dir = TemporaryDirectory();

  // The chart with the site's name on it, as a picture that stays behind.
  StampMashChart(w.mash().chart);
  // The chart has already been stamped by this point, but nothing has been written yet when this
  // throws.
  if (!picture_) throw UserError("Картинку схемы затирания здесь нарисовать нечем");
  std::string picture = picture_->Jpeg(w.mash().chart);
  WriteFileAtomically(dir / ("j" + stamp + ".jpg"), picture);

  // Both halves share ownership of the file. The last copy to go removes the file if finish did
  // not.
  auto recipeFile = std::make_shared<TemporaryFile>(dir / ("r" + stamp + ".xml"));
  std::string recipe = RecipeDocumentBytes(w);
  WriteFileAtomically(dir / ("r" + stamp + ".xml"), recipe);

  // Everything the story says is read now, before anything leaves the machine.
  ShareInputs in = ShareInputsOf(w);
  in.trubLoss = parts_.settings.GetOrDefault(settings_key::kDeadVolume);
  in.boilOffRate = parts_.settingsForm.boilOff.text;
  if (parts_.textLine) in.textLine = parts_.textLine();
  ShareTexts texts = ComposeShare(in, config_, stamp);
  // Named copies, not a structured binding: the transfer below captures them.
  std::pair<std::string, std::string> account = Credentials();
  std::string login = std::move(account.first), password = std::move(account.second);

  FtpUpload upload = RecipeUpload(config_, stamp, std::move(recipe), std::move(picture));
  // The transfer works on copies of config_ and the texts, so edits made on the windows' thread
  // while it runs do not reach it.
  SiteConfig config = config_;
  runner_.Start(
      {asker,
       [this, upload = std::move(upload), config, texts, login, password, recipeFile](std::stop_token stop) mutable {
         upload.cancel = stop;
         curlFtp_.Store(upload);
         // The log-in's cookies carry the session into the form and story requests, so the three
         // must run in this order.
         CookieJar cookies;
         HttpRequest logIn = LoginRequest(config, login, password, cookies);
         logIn.cancel = stop;
         parts_.http.Send(logIn);
         HttpRequest form = StoryFormRequest(config, cookies);
         form.cancel = stop;
         std::optional<std::string> token = FormToken(BodyText(parts_.http.Send(form)));
         // Without its token the story would be refused anyway: say so instead of posting a guess.
         if (!token)
           throw UserError("На странице сайта " + config.site + std::string(kStoryFormPath) +
                           " нет ключа формы: рецепт не опубликован");
         HttpRequest story = StoryRequest(config, StoryFields(texts, *token), cookies);
         story.cancel = stop;
         parts_.http.Send(story);
       },
       [recipeFile](std::exception_ptr failure) {
         recipeFile->Remove();
         if (failure) std::rethrow_exception(failure);
       }});
}

void Site::OfferSharing() {
  // Sharing is offered only when the setting is exactly "true". It then asks on behalf of "Form1".
  if (parts_.settings.GetOrDefault(settings_key::kOfferSharing) != "true") return;
  if (parts_.dialogs.Question(std::string(kShareQuestion) + std::string(kSiteDomain)))
    N19Click("Form1");
  else
    parts_.dialogs.Message(std::string(kGreedyAnswer));
}

std::optional<std::string> Site::N38Address(const std::string& greeting) const {
  // The registration page is returned only for the exact guest greeting.
  if (greeting != "Привет, Гость!") return std::nullopt;
  return SitePage(config_, kRegisterPath);
}

void Site::N42Click() { browser_.OpenUserRecipes(parts_.settings.GetOrDefault(settings_key::kLogin)); }

void Site::N43Click() { browser_.OpenFavourites(); }

void Site::N25Click() { browser_.Open(); }

}  // namespace zy
