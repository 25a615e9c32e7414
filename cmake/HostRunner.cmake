# Some x86-64 hosts (CI's among them) have the kernel's 32-bit execution turned off. There every 32-bit
# program the build runs (tests, test discovery, tools) goes through the user-mode emulator qemu-i386,
# which scripts/install-deps installs.
if(NOT DEFINED KVZ_HOST_RUNS_32BIT)
  set(probe_dir "${CMAKE_BINARY_DIR}/host-probe")
  file(WRITE "${probe_dir}/probe.c" "int main(void) { return 0; }\n")
  try_run(probe_run probe_compile "${probe_dir}/build" "${probe_dir}/probe.c")
  if(probe_compile AND probe_run EQUAL 0)
    set(KVZ_HOST_RUNS_32BIT ON CACHE BOOL "The host executes 32-bit programs natively")
  else()
    set(KVZ_HOST_RUNS_32BIT OFF CACHE BOOL "The host executes 32-bit programs natively")
  endif()
endif()

if(NOT KVZ_HOST_RUNS_32BIT)
  find_program(KVZ_QEMU_I386 qemu-i386 REQUIRED)
  # The emulated processor has no AVX2: the emulator faults on the masked-off lanes of AVX2 gathers,
  # which the software rasterizer's compiled vertex fetch uses, where the hardware would not, and its
  # AVX2 texture filtering reads wrong texels (a filtered blit comes out nearly black).
  set(CMAKE_CROSSCOMPILING_EMULATOR "${KVZ_QEMU_I386};-cpu;max,avx2=off")
  message(STATUS "32-bit programs run through ${KVZ_QEMU_I386}")
endif()
