// The device keys in the desktop window act as a phone's: the back key reaches the exit
// dialog although the system shows no adverts, while a headless linux run keeps the system's
// own behaviour (scenario back_key_elsewhere.play).
#include "../play/play_fixture.h"
#include "platform/common/os_system.h"

namespace qv::test {
namespace {

struct PhoneKeys : PlayFixture {
    platform::OsSystem windowSystem{"linux", /*phoneKeys=*/true};
};

TEST_F(PhoneKeys, BackOpensTheExitDialogWithoutAdvertsAndNoClosesIt) {
    host.platform.system = &windowSystem;
    startInRoomOne();
    run("key back\n"
        "wait 700\n"
        "expect var isBackground false\n"
        "wait 300\n"
        "expect var isBackground true\n"
        "expect var ExitAdShow false\n"
        "expect /ext_level/exNo touchable yes\n"
        "expect not-called ads.\n"
        "tap /ext_level/exNo\n"
        "expect var isBackground false\n"
        "expect screen main\n"
        "expect not-called ads.\n");
}

TEST_F(PhoneKeys, ABackKeyWhileTheDialogIsOpenLeavesItOpen) {
    host.platform.system = &windowSystem;
    startInRoomOne();
    run("key back\nwait 1000\nkey back\nwait 1000\n"
        "expect var isBackground true\n"
        "tap /ext_level/exNo\nwait 1000\n"
        "expect var isBackground false\n");
}

}  // namespace
}  // namespace qv::test
