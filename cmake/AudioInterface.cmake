# The headers of audio/ that the windows may include: audio::Sound and the types it
# speaks in, none of the sound code's work. The audio_interface target shows these
# alone, and the layer include check holds ui to them.
set(zmc_audio_interface_headers Player.h Sound.h SoundOutput.h SoundTypes.h)
