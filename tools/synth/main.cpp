// quarvel_synth OUTPUT_DIR: composes the game's sounds and writes bgSound.wav, button.wav and
// object.wav into OUTPUT_DIR (created if missing).
#include <exception>
#include <filesystem>
#include <iostream>

#include "synth/sounds.h"
#include "synth/wav_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: quarvel_synth OUTPUT_DIR\n";
        return 2;
    }
    try {
        const std::filesystem::path dir = argv[1];
        std::filesystem::create_directories(dir);
        qv::synth::writeWav(dir / "bgSound.wav", qv::synth::renderBackground());
        qv::synth::writeWav(dir / "button.wav", qv::synth::renderButton());
        qv::synth::writeWav(dir / "object.wav", qv::synth::renderObject());
    } catch (const std::exception& e) {
        std::cerr << "quarvel_synth: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
