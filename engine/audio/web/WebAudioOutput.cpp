// The page keeps the queue as a list of blocks that its script processor drains
// 2,048 frames at a time, deinterleaving into the two channels; an empty queue plays
// silence rather than stopping the context.
#include "engine/audio/web/WebAudioOutput.h"

#include <emscripten/emscripten.h>

namespace engine {
namespace {

// clang-format off
EM_JS(int, web_audio_start, (int sampleRate), {
    if (Module.danceclubAudio) {
        // A context that already exists is kept and woken; the sample rate passed in is not looked
        // at then.
        Module.danceclubAudio.context.resume();
        return 1;
    }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
        return 0;
    }
    try {
        const context = new Context({sampleRate: sampleRate});
        const node = context.createScriptProcessor(2048, 0, 2);
        // The blocks hold interleaved samples. `queued` counts frames, while `offset` counts
        // samples within the first block and so moves by 2 per frame.
        const audio = {context: context, node: node, blocks: [], queued: 0, offset: 0};
        node.onaudioprocess = (event) => {
            const left = event.outputBuffer.getChannelData(0);
            const right = event.outputBuffer.getChannelData(1);
            let frame = 0;
            while (frame < left.length && audio.blocks.length > 0) {
                const block = audio.blocks[0];
                // A block can span several callbacks: one of 3,000 frames gives 2,048, leaves the
                // offset at 4,096, and gives the other 952 next time.
                while (frame < left.length && audio.offset < block.length) {
                    left[frame] = block[audio.offset];
                    right[frame] = block[audio.offset + 1];
                    audio.offset += 2;
                    frame += 1;
                }
                // An empty block is dropped here too; left in place, it would keep the outer loop
                // from ever ending.
                if (audio.offset >= block.length) {
                    audio.blocks.shift();
                    audio.offset = 0;
                }
            }
            audio.queued = Math.max(0, audio.queued - frame);
            left.fill(0, frame);
            right.fill(0, frame);
        };
        node.connect(context.destination);
        // Browsers may create a context suspended until the user interacts with the page.
        context.resume();
        // Stored only once everything above has succeeded, so a failed start can be tried again.
        Module.danceclubAudio = audio;
        return 1;
    } catch (refused) {
        return 0;
    }
});

EM_JS(int, web_audio_queued, (), {
    return Module.danceclubAudio ? Module.danceclubAudio.queued : 0;
});

// The pointer is a byte address and HEAPF32 is indexed by floats, hence the shift: byte 4,096 is
// index 1,024. The slice is a copy, so the caller may reuse its buffer at once.
EM_JS(void, web_audio_write, (const float* samples, int count), {
    const audio = Module.danceclubAudio;
    audio.blocks.push(HEAPF32.slice(samples >> 2, (samples >> 2) + count));
    audio.queued += count / 2;
});

EM_JS(void, web_audio_pause, (int paused), {
    const audio = Module.danceclubAudio;
    if (audio) {
        if (paused) {
            // Suspending stops the callbacks but keeps the queue, so playback goes on from the
            // same frame.
            audio.context.suspend();
        } else {
            audio.context.resume();
        }
    }
});

EM_JS(void, web_audio_close, (), {
    if (Module.danceclubAudio) {
        Module.danceclubAudio.context.close();
        // Cleared so that a later start builds a new context instead of resuming a closed one.
        Module.danceclubAudio = null;
    }
});
// clang-format on

}  // namespace

WebAudioOutput::~WebAudioOutput() {
    if (started) {
        web_audio_close();
    }
}

void WebAudioOutput::Start() {
    started = web_audio_start(audioSampleRate) != 0;
    // Starting resumes the context, so a pause asked for earlier has to be applied again.
    if (started && paused) {
        web_audio_pause(1);
    }
}

void WebAudioOutput::SetPaused(bool isPaused) {
    paused = isPaused;
    if (started) {
        web_audio_pause(paused ? 1 : 0);
    }
}

// A paused output wants nothing, started or not, since its queue does not drain. One that has not
// started asks for just the frames due, having no queue to measure.
std::size_t WebAudioOutput::FramesWanted(std::size_t due) {
    if (paused) {
        return 0;
    }
    if (!started) {
        return due;
    }
    return FramesToKeepQueue(due, static_cast<std::size_t>(web_audio_queued()), targetQueuedFrames);
}

void WebAudioOutput::Write(std::span<const float> block) {
    // The size is in samples: a block of 1,024 adds 512 frames to the queue.
    web_audio_write(block.data(), static_cast<int>(block.size()));
}

}  // namespace engine
