// A qemu plugin that counts the guest instructions a program executes, in all its threads, and
// writes the total to the file given as out=FILE when the program ends. qemu's user mode loads
// it with -plugin; Debian ships the plugin interface but no header for it, so the few calls used
// are declared here as qemu 7.2 defines them.

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>

extern "C" {

using qemu_plugin_id_t = std::uint64_t;
struct qemu_info_t;
struct qemu_plugin_tb;

enum qemu_plugin_cb_flags { QEMU_PLUGIN_CB_NO_REGS, QEMU_PLUGIN_CB_R_REGS, QEMU_PLUGIN_CB_RW_REGS };

void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t id,
                                           void (*cb)(qemu_plugin_id_t, struct qemu_plugin_tb*));
void qemu_plugin_register_vcpu_tb_exec_cb(struct qemu_plugin_tb* tb,
                                          void (*cb)(unsigned int, void*),
                                          enum qemu_plugin_cb_flags flags, void* userdata);
size_t qemu_plugin_tb_n_insns(const struct qemu_plugin_tb* tb);
void qemu_plugin_register_atexit_cb(qemu_plugin_id_t id, void (*cb)(qemu_plugin_id_t, void*),
                                    void* userdata);

__attribute__((visibility("default"))) extern const int qemu_plugin_version;
__attribute__((visibility("default"))) int
qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t* info, int argc, char** argv);
}

const int qemu_plugin_version = 1;

namespace {

std::atomic<std::uint64_t> executed{0};
char outputPath[4096];

// Each translated block adds its length every time it runs; threads add atomically.
void blockRan(unsigned int, void* length) {
    executed.fetch_add(reinterpret_cast<std::uintptr_t>(length), std::memory_order_relaxed);
}

void blockTranslated(qemu_plugin_id_t, qemu_plugin_tb* tb) {
    qemu_plugin_register_vcpu_tb_exec_cb(
        tb, blockRan, QEMU_PLUGIN_CB_NO_REGS,
        reinterpret_cast<void*>(static_cast<std::uintptr_t>(qemu_plugin_tb_n_insns(tb))));
}

void programEnded(qemu_plugin_id_t, void*) {
    std::FILE* file = std::fopen(outputPath, "w");
    if (!file) {
        std::perror(outputPath);
        return;
    }
    std::fprintf(file, "%llu\n", static_cast<unsigned long long>(executed.load()));
    std::fclose(file);
}

} // namespace

int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t*, int argc, char** argv) {
    for (int index = 0; index < argc; ++index) {
        if (std::strncmp(argv[index], "out=", 4) == 0) {
            std::snprintf(outputPath, sizeof outputPath, "%s", argv[index] + 4);
        }
    }
    if (outputPath[0] == '\0') {
        std::fprintf(stderr, "instruction count: no out=FILE given\n");
        return -1;
    }
    qemu_plugin_register_vcpu_tb_trans_cb(id, blockTranslated);
    qemu_plugin_register_atexit_cb(id, programEnded, NULL);
    return 0;
}
