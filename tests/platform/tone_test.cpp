// Beep: counted under test, played on the dummy device, refused without one.
#include <cstdlib>

#include "platform_fixture.h"

TEST_F(PlatformTest, CountedBeepsAreTalliedByFrequency) {
  TestCountBeeps(1);
  TestResetBeeps();
  EXPECT_EQ(Beep(440, 100), 1);
  // The length plays no part in the tally: 100 and 10000 both add one to 440.
  EXPECT_EQ(Beep(440, 10000), 1);
  EXPECT_EQ(Beep(880, 50), 1);
  EXPECT_EQ(TestBeepCount(440), 2);
  EXPECT_EQ(TestBeepCount(880), 1);
  EXPECT_EQ(TestBeepCount(1000), 0);
  // Frequency 0 asks for the total over all frequencies, here 2 + 1 = 3.
  EXPECT_EQ(TestBeepCount(0), 3);
  TestResetBeeps();
  EXPECT_EQ(TestBeepCount(0), 0);
  EXPECT_EQ(TestBeepCount(440), 0);
}

TEST_F(PlatformTest, BadToneRequestsFailAndAreNotCounted) {
  TestCountBeeps(1);
  TestResetBeeps();
  struct Case {
    int32_t frequency, duration;
  };
  for (Case c : {Case{0, 100}, Case{-440, 100}, Case{440, 0}, Case{440, -5}, Case{INT32_MAX, 100},
                 Case{440, INT32_MAX}})
    EXPECT_EQ(Beep(c.frequency, c.duration), 0) << c.frequency << " " << c.duration;
  // As 0 gives the total, this one check covers all six refused requests.
  EXPECT_EQ(TestBeepCount(0), 0);
}

TEST_F(PlatformTest, ToneOnTheDummyDevicePlaysToTheEnd) { EXPECT_EQ(Beep(1000, 20), 1); }

TEST_F(PlatformTest, ToneWithoutAnAudioDeviceFailsQuietly) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_EQ(Beep(1000, 20), 0);
  // The second call shows that a failed first attempt leaves nothing behind that makes a later one
  // succeed.
  EXPECT_EQ(Beep(1000, 20), 0);
}
