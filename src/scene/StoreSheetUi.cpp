// The store sheet's layer, laid out on the 1080-unit-wide reference of a portrait phone in
// the game's dark panels and palette, and the one answer each sheet gives.
#include "scene/StoreSheetUi.h"

#include <algorithm>
#include <string>

#include "localisation/LocalizedText.h"
#include "localisation/Translator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/BackHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayer.h"
#include "scene/StandInScreenParts.h"

namespace {

using standin::Backdrop;
using standin::CaptionButton;
using standin::Element;
using standin::FromTop;
using standin::HiddenLayer;
using standin::NameDialog;
using standin::Picture;
using standin::Stretched;

// The sheet's height above the safe area's bottom edge, and how far it reaches past the
// screen's, in layer units.
constexpr float kSheetHeight = 900;
constexpr float kBelowEdge = 48;

constexpr Color kDim{0, 0, 0, 0.6f};
constexpr Color kSheet{0.12f, 0.14f, 0.22f, 0.98f};
constexpr Color kCard{0.18f, 0.21f, 0.30f, 1};
constexpr Color kBuy{0.2f, 0.55f, 0.3f, 1};
constexpr Color kCancel{0.6f, 0.22f, 0.22f, 1};
constexpr Color kTester{0.26f, 0.28f, 0.36f, 1};
constexpr Color kGrabber{1, 1, 1, 0.25f};
constexpr Color kText = standin::kCaption;
constexpr Color kSmall{0.66f, 0.7f, 0.8f, 1};
constexpr Color kGold{1.0f, 0.85f, 0.35f, 1};

// The sheet's texts keep to one line each.
TextLabel& Text(RectTransform& rt, float fontSize, Color color, bool bold = false,
                TextLabel::Alignment alignment = TextLabel::Alignment::Center) {
  TextLabel& label = standin::Text(rt, fontSize, color, bold, alignment);
  label.wrap = false;
  return label;
}

const char* IconFor(const Product& product) {
  return product.type == ProductType::NonConsumable ? "Images/UI/NoAds" : "Images/UI/Crystal";
}

}  // namespace

StoreSheetUi& StoreSheetUi::Build(Scene& scene) {
  GameObject& root = HiddenLayer(scene, "StoreSheet", kSortOrder);
  StoreSheetUi& ui = root.AddComponent<StoreSheetUi>();
  Transform& top = root.transform();

  // The dimmed game: the sheet is answered with its buttons only, and the back key is its
  // cancel button.
  BackHandler& back = Backdrop(scene, "StoreBackdrop", top, kDim);

  // Along the screen's bottom edge, reaching past it so that only its upper corners are
  // rounded; Open makes it taller by the strip the safe area leaves at the bottom.
  RectTransform& sheet = Element(scene, "StoreSheetPanel", top);
  sheet.SetAnchorMin({0, 0});
  sheet.SetAnchorMax({1, 0});
  sheet.SetPivot({0.5f, 0});
  sheet.SetSizeDelta({-32, kSheetHeight + kBelowEdge});
  sheet.SetAnchoredPosition({0, -kBelowEdge});
  Picture(sheet, "Images/UI/Panel", kSheet);
  ui.layer_ = root.GetComponent<UILayer>();
  ui.panel_ = &sheet;
  Transform& s = sheet.transform();

  Picture(FromTop(scene, "StoreGrabber", s, 22, 150, 14), "Images/UI/BarBack", kGrabber, false);
  ui.heading_ = &Text(FromTop(scene, "StoreHeading", s, 56, 960, 56), 34, kSmall);
  NameDialog(root, *ui.heading_);

  RectTransform& product = FromTop(scene, "StoreProduct", s, 130, 960, 230);
  Picture(product, "Images/UI/Panel", kCard, false);
  RectTransform& icon = Element(scene, "StoreProductIcon", product.transform());
  icon.SetAnchor({0, 0.5f});
  icon.SetPivot({0, 0.5f});
  icon.SetAnchoredPosition({30, 0});
  icon.SetSizeDelta({170, 170});
  ui.icon_ = &Picture(icon, "Images/UI/Crystal", Color::White(), false);
  RectTransform& title = Element(scene, "StoreProductTitle", product.transform());
  title.SetAnchorMin({0, 0.5f});
  title.SetAnchorMax({1, 1});
  title.SetOffsets({230, 0}, {-30, -20});
  ui.title_ = &Text(title, 50, kText, true, TextLabel::Alignment::Left);
  RectTransform& price = Element(scene, "StoreProductPrice", product.transform());
  price.SetAnchorMin({0, 0});
  price.SetAnchorMax({1, 0.5f});
  price.SetOffsets({230, 20}, {-30, 0});
  ui.price_ = &Text(price, 64, kGold, true, TextLabel::Alignment::Left);

  ui.note_ = &Text(FromTop(scene, "StoreNote", s, 380, 960, 50), 28, kSmall);

  RectTransform& buy = FromTop(scene, "ButtonStoreBuy", s, 450, 960, 150);
  CaptionButton(scene, buy, kBuy, 52, &ui.buy_).onClick.Subscribe([&ui] { ui.Answer(StoreSheetAnswer::Buy); });
  RectTransform& cancel = FromTop(scene, "ButtonStoreCancel", s, 620, 960, 120);
  Button& cancelButton = CaptionButton(scene, cancel, kCancel, 44, &ui.cancel_);
  cancelButton.onClick.Subscribe([&ui] { ui.Answer(StoreSheetAnswer::Cancel); });
  back.button = &cancelButton;
  RectTransform& fail = FromTop(scene, "ButtonStoreFail", s, 760, 560, 80);
  CaptionButton(scene, fail, kTester, 30, &ui.fail_).onClick.Subscribe([&ui] { ui.Answer(StoreSheetAnswer::Fail); });
  return ui;
}

StoreSheetUi::~StoreSheetUi() {
  gone_ = true;
  Disconnect();
  if (onGone) {
    const std::function<void()> tell = std::move(onGone);
    tell();
  }
}

void StoreSheetUi::Connect(PurchaseStandIn& purchases) {
  if (purchases_ == &purchases) return;
  Disconnect();
  purchases_ = &purchases;
  purchases.SetPresenter(this);
}

void StoreSheetUi::Disconnect() {
  PurchaseStandIn* purchases = purchases_;
  if (!purchases) return;
  Answer(StoreSheetAnswer::Cancel);
  purchases_ = nullptr;
  purchases->SetPresenter(nullptr);
}

bool StoreSheetUi::visible() const { return !gone_ && gameObject().activeSelf(); }

void StoreSheetUi::Open(const Product& product, std::function<void(StoreSheetAnswer)> answer) {
  // One sheet at a time: one that is somehow still open is dismissed first.
  Answer(StoreSheetAnswer::Cancel);
  if (gone_) {
    answer(StoreSheetAnswer::Cancel);
    return;
  }
  answer_ = std::move(answer);
  productId_ = product.id;
  const Screen& screen = engine().screen;
  const float bottomStrip = static_cast<float>(screen.height) - (screen.safeArea.y + screen.safeArea.height);
  const float scale = layer_->ScaleFactor(screen);
  panel_->SetSizeDelta({panel_->sizeDelta().x,
                        kSheetHeight + kBelowEdge + std::max(0.0f, bottomStrip) / (scale > 0 ? scale : 1)});
  LocalizedText::Show(*heading_, "Покупка в приложении");
  icon_->sprite = IconFor(product);
  // The store names its products in the player's language.
  LocalizedText::Show(*title_, product.title.empty() ? product.id : product.title);
  price_->text = product.price;
  LocalizedText::Show(*note_, "Тестовый магазин: деньги не списываются");
  LocalizedText::Show(*buy_, "Купить");
  LocalizedText::Show(*cancel_, "Отмена");
  LocalizedText::Show(*fail_, "Тест: ошибка оплаты");
  gameObject().SetActive(true);
}

void StoreSheetUi::Answer(StoreSheetAnswer answer) {
  if (!answer_) return;
  const std::function<void(StoreSheetAnswer)> reply = std::move(answer_);
  answer_ = nullptr;
  productId_.clear();
  if (!gone_) gameObject().SetActive(false);
  reply(answer);
}
