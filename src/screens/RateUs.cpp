/*
 * Turns a star press into one of two ways out: Onclickstar shows either the rate button, which
 * leads to the store page, or the feedback box with its send button. The typed text goes from the
 * field through savefd into fd, and Onclickfeed hands fd to the outbox, whose answer picks the
 * toast and decides whether the popup closes.
 */
#include "screens/RateUs.h"

#include "audio/ButtonSound.h"
#include "online/HostedServices.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "shell/PopupStack.h"
#include "shell/SystemLinks.h"
#include "shell/ToastManager.h"
#include "state/FeedbackOutbox.h"
#include "state/GeneralDataManager.h"

namespace {

void Show(const RateUs::ObjectRef& object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

void RateUs::Start() {
  if (feedwrite) feedwrite->onEndEdit.Connect(*this, [this](const std::string&) { savefd(); });
}

void RateUs::OnEnable() { HostedServices::LogScreenView("Rate_us"); }

void RateUs::savefd() {
  if (feedwrite) fd = feedwrite->text();
}

void RateUs::Onclickstar(int star) {
  ClickFeedback();
  stars = star;
  // The index counts from 0, so three stars light images 0 to 2 and grey the rest.
  for (std::size_t i = 0; i < allstar.size(); ++i)
    if (engine::Image* image = allstar[i] ? allstar[i]->GetComponent<engine::Image>() : nullptr)
      image->sprite = static_cast<int>(i) < star ? orstar : greystar;
  const bool toStore = star == 5;
  Show(bottumpanel, true);
  Show(feedbackpanel, !toStore);
  Show(feedbtn, !toStore);
  Show(ratebtn, toStore);
}

void RateUs::Onclickrate() {
  ClickFeedback();
  OpenLink(GeneralDataManager::StorePage(), toast.get());
  ClosePopup(gameObject());
}

void RateUs::Onclickfeed() {
  ClickFeedback();
  // Reads the field again, so sending does not depend on onEndEdit having fired.
  savefd();
  const FeedbackOutbox::Added added = FeedbackOutbox::Add(fd);
  if (toast)
    toast->ShowToast(added == FeedbackOutbox::Added::Kept    ? kThanksMessage
                     : added == FeedbackOutbox::Added::Empty ? kEmptyMessage
                                                             : kFullMessage,
                     kLinkToastSeconds);
  // An empty text leaves the popup open for writing; a full outbox closes it but keeps fd for
  // another try.
  if (added == FeedbackOutbox::Added::Empty) return;
  if (added == FeedbackOutbox::Added::Kept) {
    fd.clear();
    if (feedwrite) feedwrite->SetText("");
  }
  ClosePopup(gameObject());
}

// The close button carries the click sound itself (every popup's close does).
void RateUs::close() { ClosePopup(gameObject()); }
