#pragma once

// The coaching tips of the game's sections. Screens call the hook once
// their data answer has been applied, with their section (3 challenges,
// 4 match result, 5 line-up, 6 training and improvement, 12 facilities,
// 16 team sheet, ...). This edition shows no tips: both operations do
// nothing, and the screens keep calling them so that tips can come back
// without touching them. Main thread.
class TipsView {
public:
    static void checkAndShowTipsWithSection(int section);
    // Forgets which tips were shown.
    static void initializeArrayShowedTips();

    TipsView() = delete;
};
