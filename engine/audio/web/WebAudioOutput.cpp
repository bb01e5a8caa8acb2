// The page mixes ahead into a queue that an AudioWorklet plays on the browser's audio
// thread, so a long frame of the page is not heard; the page counts what it sent and
// the worklet reports what it played. Where AudioWorklet is missing, a script
// processor on the page plays the same queue (audio-worklet.js's BlockQueue).
#include "engine/audio/web/WebAudioOutput.h"

#include <emscripten/emscripten.h>

namespace engine {
namespace {

// clang-format off
EM_JS(int, web_audio_start, (int sampleRate), {
    if (Module.danceclubAudio) {
        // A repeated start reuses the page's one context and its counts, so the queue goes on
        // where it was.
        Module.danceclubAudio.context.resume();
        return 1;
    }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
        return 0;
    }
    try {
        const context = new Context({sampleRate: sampleRate});
        const audio = {context: context, node: null, waiting: [], sent: 0, played: 0,
                       underruns: 0, queue: null, worklet: false};
        // The blocks written so far move into the queue in order, before the callback that drains
        // it is set. This runs either at once or later, when loading the worklet module fails.
        const useScriptProcessor = () => {
            const node = context.createScriptProcessor(2048, 0, 2);
            audio.queue = new BlockQueue();
            for (const block of audio.waiting) {
                audio.queue.push(block);
            }
            audio.waiting = [];
            node.onaudioprocess = (event) => {
                audio.queue.fill(event.outputBuffer.getChannelData(0),
                                 event.outputBuffer.getChannelData(1));
                audio.played = audio.queue.played;
                audio.underruns = audio.queue.underruns;
            };
            node.connect(context.destination);
            audio.node = node;
        };
        if (context.audioWorklet && typeof AudioWorkletNode !== "undefined") {
            // Loading finishes after this function has returned, so until then blocks collect in
            // `waiting`. They are posted before `worklet` becomes true, which keeps them ahead of
            // any block written directly to the node.
            context.audioWorklet.addModule("audio-worklet.js").then(() => {
                const node = new AudioWorkletNode(context, "danceclub-player",
                                                  {numberOfInputs: 0, outputChannelCount: [2]});
                node.port.onmessage = (event) => {
                    audio.played = event.data.played;
                    audio.underruns = event.data.underruns;
                };
                for (const block of audio.waiting) {
                    node.port.postMessage(block, [block.buffer]);
                }
                audio.waiting = [];
                node.connect(context.destination);
                audio.node = node;
                audio.worklet = true;
            }).catch(useScriptProcessor);
        } else {
            useScriptProcessor();
        }
        context.resume();
        // Stored only once setup got this far without throwing, so a refused context leaves
        // nothing behind and a later start tries afresh.
        Module.danceclubAudio = audio;
        return 1;
    } catch (refused) {
        return 0;
    }
});

// Counted in frames. While the worklet loads `played` stays 0, so waiting blocks count as queued:
// 6000 sent and 0 played gives 6000. Reports from the worklet arrive as messages, so the figure
// can run behind what has really played.
EM_JS(int, web_audio_queued, (), {
    const audio = Module.danceclubAudio;
    return audio ? Math.max(0, audio.sent - audio.played) : 0;
});

EM_JS(double, web_audio_underruns, (), {
    return Module.danceclubAudio ? Module.danceclubAudio.underruns : 0;
});

// `samples` is a byte address and `count` a number of floats: address 4096 starts at index 1024 of
// HEAPF32, and 1600 floats add 800 stereo frames to `sent`. The slice is a copy, which must stay
// so: posting hands its buffer over to the audio thread, and the caller may reuse its own memory
// at once.
EM_JS(void, web_audio_write, (const float* samples, int count), {
    const audio = Module.danceclubAudio;
    const block = HEAPF32.slice(samples >> 2, (samples >> 2) + count);
    if (audio.worklet) {
        audio.node.port.postMessage(block, [block.buffer]);
    } else if (audio.queue) {
        audio.queue.push(block);
    } else {
        audio.waiting.push(block);
    }
    audio.sent += count / 2;
});

EM_JS(void, web_audio_pause, (int paused), {
    const audio = Module.danceclubAudio;
    if (audio) {
        if (paused) {
            // What plays next comes after a pause, not after a gap.
            if (audio.worklet) {
                audio.node.port.postMessage("pause");
            } else if (audio.queue) {
                audio.queue.pause();
            }
            audio.context.suspend();
        } else {
            audio.context.resume();
        }
    }
});

EM_JS(void, web_audio_close, (), {
    if (Module.danceclubAudio) {
        Module.danceclubAudio.context.close();
        // Cleared so that the queries answer 0 and the next start makes a new context.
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
    if (started && paused) {
        // Starting resumes the context, so a pause set before it has to be applied again here.
        web_audio_pause(1);
    }
}

void WebAudioOutput::SetPaused(bool isPaused) {
    paused = isPaused;
    if (started) {
        web_audio_pause(paused ? 1 : 0);
    }
}

std::size_t WebAudioOutput::FramesWanted(std::size_t due) {
    // Tested before `started`, so a pause holds the sources still even when no context exists yet.
    if (paused) {
        return 0;
    }
    if (!started) {
        return due;
    }
    return FramesToKeepQueue(due, static_cast<std::size_t>(web_audio_queued()), targetQueuedFrames);
}

void WebAudioOutput::Write(std::span<const float> block) {
    web_audio_write(block.data(), static_cast<int>(block.size()));
}

std::uint64_t WebAudioOutput::Underruns() const {
    return started ? static_cast<std::uint64_t>(web_audio_underruns()) : 0;
}

}  // namespace engine
