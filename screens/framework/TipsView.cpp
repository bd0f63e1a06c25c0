/*
 * Empty tip hooks, which can be called in any order.
 */
#include "screens/framework/TipsView.h"

void TipsView::checkAndShowTipsWithSection(int /*section*/) {}

void TipsView::initializeArrayShowedTips() {}
