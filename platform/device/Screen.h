#pragma once

namespace device {

// A screen: its size in points and its scale (pixels per point). The game
// knows three: the phone (320x480), the tall phone (320x568) and the pad
// (768x1024), each at scale 1 or 2. The window of the desktop shell takes its
// size from the main screen.
class Screen {
public:
    Screen(double width, double height, double scale);

    static Screen phone(double scale = 2.0) { return Screen(320, 480, scale); }
    static Screen widePhone(double scale = 2.0) { return Screen(320, 568, scale); }
    static Screen pad(double scale = 1.0) { return Screen(768, 1024, scale); }

    // The main screen: a 320x480 phone screen at scale 2 until setMain() is
    // called at start (or by a test). Safe from any thread.
    static Screen main();
    static void setMain(const Screen& screen);

    double width() const { return width_; }
    double height() const { return height_; }
    double scale() const { return scale_; }

private:
    double width_;
    double height_;
    double scale_;
};

} // namespace device
