#pragma once

#include <cstdint>
#include <string>

#include "app/NotifierManager.h"
#include "features/economy/CardElement.h"
#include "features/economy/PagedList.h"
#include "ui/windows/Window.h"

class ChargeCardCsvData;

// The month and year cards (window 73), one page each in a horizontally
// paged list with two arrows: buying a card that is not running, claiming a
// running card's reward once a day. The charge listener's card events
// redraw every page where it stands. Made once by the window manager and
// kept; opened by the main screen with the page of the card. Main thread.
class CardWindow : public Window {
 public:
  static constexpr const char* kCardTemplate = "UI/Element/c_CardElement";

  class CardQLAdpater final : public RowPagesAdapter<ChargeCardCsvData, CardElement> {
   public:
    explicit CardQLAdpater(std::vector<ChargeCardCsvData*> rows)
        : RowPagesAdapter(std::move(rows), kCardTemplate, "CardWindow") {}

   protected:
    void Fill(CardElement& cell, const ChargeCardCsvData& row) override { cell.ShowCard(row); }
  };

  PagedList pages;
  // The page shown first, from 1.
  int32_t cardId = 1;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;

  void ShowWinData();
  bool ChargeSuccess(const std::string& code, const NotifierManager::Args& args);
};
