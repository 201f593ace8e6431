#!/usr/bin/env bash
# Builds the libraries emscripten lacks from Debian's own source packages, at the versions the native
# build links against, into a prefix of the web build. Sourced by scripts/web.

# "<source package> <version>" of the -dev package the native build uses.
ferrous_source_of() {
    dpkg-query -W -f='${source:Package} ${source:Version}' "$1"
}

# Unpacks the source package (with Debian's patches applied) into $src, once per version.
ferrous_unpack_source() {
    local dev="$1" src_root="$2" name version dir
    read -r name version <<<"$(ferrous_source_of "$dev")"
    dir="$src_root/$name-$version"
    if [ ! -f "$dir/.unpacked" ]; then
        rm -rf "$dir" "$src_root/dl-$name"
        mkdir -p "$src_root/dl-$name"
        (cd "$src_root/dl-$name" && apt-get source --download-only -qq "$name=$version" >/dev/null 2>&1 &&
            dpkg-source --no-check -x ./*.dsc "$dir" >/dev/null) || {
            echo "web: cannot fetch Debian's source of $name $version (is there a deb-src entry?)" >&2
            exit 1
        }
        rm -rf "$src_root/dl-$name"
        touch "$dir/.unpacked"
    fi
    echo "$dir"
}

# Libraries land in $prefix/lib, headers in $prefix/include, pkg-config files in $prefix/lib/pkgconfig.
ferrous_build_web_libs() {
    local out="$1" jobs="$2" prefix="$1/prefix" src_root="$1/src" dir
    mkdir -p "$prefix/lib/pkgconfig" "$prefix/include" "$src_root"

    dir="$(ferrous_unpack_source libsdl2-dev "$src_root")"
    if [ ! -f "$prefix/lib/libSDL2.a" ] || [ "$dir/.unpacked" -nt "$prefix/lib/libSDL2.a" ]; then
        echo "web: building SDL2 from $(basename "$dir")" >&2
        emcmake cmake -S "$dir" -B "$out/sdl2" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
            -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF >/dev/null
        cmake --build "$out/sdl2" -j "$jobs" >/dev/null
        cmake --install "$out/sdl2" >/dev/null
    fi

    dir="$(ferrous_unpack_source libbullet-dev "$src_root")"
    if [ ! -f "$prefix/lib/libBulletDynamics.a" ] || [ "$dir/.unpacked" -nt "$prefix/lib/libBulletDynamics.a" ]; then
        echo "web: building Bullet from $(basename "$dir")" >&2
        # Only the three libraries the game links; double precision off, as Debian builds it.
        emcmake cmake -S "$dir" -B "$out/bullet" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
            -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
            -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
            -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF >/dev/null
        cmake --build "$out/bullet" -j "$jobs" --target BulletDynamics BulletCollision LinearMath >/dev/null
        cp "$out"/bullet/src/BulletDynamics/libBulletDynamics.a "$out"/bullet/src/BulletCollision/libBulletCollision.a \
            "$out"/bullet/src/LinearMath/libLinearMath.a "$prefix/lib/"
        rm -rf "$prefix/include/bullet"
        mkdir -p "$prefix/include/bullet"
        (cd "$dir/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
        cat >"$prefix/lib/pkgconfig/bullet.pc" <<PC
prefix=$prefix
Name: bullet
Description: Bullet physics, built for the web from Debian's source
Version: $(ferrous_source_of libbullet-dev | cut -d' ' -f2)
Cflags: -I\${prefix}/include/bullet
Libs: -L\${prefix}/lib -lBulletDynamics -lBulletCollision -lLinearMath
PC
    fi

    dir="$(ferrous_unpack_source libsqlite3-dev "$src_root")"
    if [ ! -f "$prefix/lib/libsqlite3.a" ] || [ "$dir/.unpacked" -nt "$prefix/lib/libsqlite3.a" ]; then
        echo "web: building SQLite from $(basename "$dir")" >&2
        # The amalgamation is generated with tclsh from the full source tree, natively; only the
        # compile is emscripten's. One thread, no extensions to load: the browser has neither.
        mkdir -p "$out/sqlite"
        (cd "$out/sqlite" && "$dir/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c sqlite3.h >/dev/null)
        emcc -O2 -c "$out/sqlite/sqlite3.c" -o "$out/sqlite/sqlite3.o" -DSQLITE_THREADSAFE=0 \
            -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_DEFAULT_MEMSTATUS=0
        emar rcs "$prefix/lib/libsqlite3.a" "$out/sqlite/sqlite3.o"
        cp "$out/sqlite/sqlite3.h" "$prefix/include/"
        cat >"$prefix/lib/pkgconfig/sqlite3.pc" <<PC
prefix=$prefix
Name: SQLite
Description: SQLite, built for the web from Debian's source
Version: $(ferrous_source_of libsqlite3-dev | cut -d' ' -f2)
Cflags: -I\${prefix}/include
Libs: -L\${prefix}/lib -lsqlite3
PC
    fi

    # Header-only libraries are the system's own headers, linked in so nothing else of /usr/include
    # reaches the compiler.
    local h
    for h in glm nlohmann stb; do
        [ -e "$prefix/include/$h" ] || ln -s "/usr/include/$h" "$prefix/include/$h"
    done
}
