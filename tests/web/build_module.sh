#!/bin/sh
# Builds the module for pages (the wasm preset, into build/wasm) for the
# tests after it, or skips (status 77) where the toolchain is missing.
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
# The studio page needs the studio's npm packages; without them only the
# module is built, and the studio's browser test skips, saying so.
if [ -d studio/node_modules/esbuild ]; then
  target=all
else
  echo "trajecta-studio.html not built: run npm ci in studio/ first; the module alone is built"
  target=trajecta_web
fi
cmake --preset wasm >/dev/null && cmake --build --preset wasm -j6 --target "$target"
