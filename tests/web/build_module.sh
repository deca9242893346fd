#!/bin/sh
# Builds the module for pages (the wasm preset, into build/wasm) for the
# tests after it, and the rest of the preset, or skips (status 77) where
# the toolchain is missing.
# Usage: build_module.sh SOURCE_DIR
cd "$1" || exit 1
need="clang lld wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32"
for file in /usr/bin/clang /usr/bin/wasm-ld /usr/lib/wasm32-wasi/libc.a \
    /usr/lib/llvm-14/lib/wasm32-wasi/libc++.a /usr/lib/llvm-14/lib/wasm32-wasi/libc++abi.a \
    /usr/lib/llvm-14/lib/clang/14.0.6/lib/wasi/libclang_rt.builtins-wasm32.a; do
  if [ ! -e "$file" ]; then
    echo "SKIPPED: no $file: apt-get install -y $need"
    exit 77
  fi
done
cmake --preset wasm >/dev/null && cmake --build --preset wasm -j6 --target trajecta_web || exit 1
# The rest of the preset (the studio page), which the module's tests do
# not need: its own tests tell when it is missing.
cmake --build --preset wasm -j6 ||
  echo "the wasm preset's other targets were not built (the studio page: npm ci in studio/)"
exit 0
