/* A Wayland client that inhibits idle the way a video player does: a
 * 64x64 grey toplevel titled "qv-test-idle-inhibit" holding an inhibitor of
 * idle-inhibit-unstable-v1 on its surface. Prints "inhibiting" once its
 * first frame is shown and the inhibitor made, then lives until killed or
 * its standard input ends; the inhibitor goes with it. */
#define _GNU_SOURCE
#include <idle-inhibit-unstable-v1-client-protocol.h>
#include <poll.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xdg-shell-client-protocol.h>

/* The buffer is a square of this many pixels on each side. At 4 bytes a pixel, the stride is 256
   and the buffer is 16384 bytes. */
enum { kSize = 64 };

/* on_global fills these during main's first roundtrip, and main stops unless all four are set. */
static struct wl_compositor* compositor;
static struct wl_shm* shm;
static struct xdg_wm_base* wm_base;
static struct zwp_idle_inhibit_manager_v1* inhibit_manager;
static struct wl_surface* surface;
/* on_surface_configure sets this. xdg-shell allows a buffer to be attached only after the first
   configure is acked, and main waits on this flag before attaching one. */
static int configured;

static void on_global(void* data, struct wl_registry* registry, uint32_t id, const char* interface, uint32_t version) {
  (void)data;
  (void)version;
  if (strcmp(interface, wl_compositor_interface.name) == 0)
    compositor = wl_registry_bind(registry, id, &wl_compositor_interface, 1);
  else if (strcmp(interface, wl_shm_interface.name) == 0)
    shm = wl_registry_bind(registry, id, &wl_shm_interface, 1);
  else if (strcmp(interface, xdg_wm_base_interface.name) == 0)
    wm_base = wl_registry_bind(registry, id, &xdg_wm_base_interface, 1);
  else if (strcmp(interface, zwp_idle_inhibit_manager_v1_interface.name) == 0)
    inhibit_manager = wl_registry_bind(registry, id, &zwp_idle_inhibit_manager_v1_interface, 1);
}
static void on_global_remove(void* data, struct wl_registry* registry, uint32_t id) {
  (void)data;
  (void)registry;
  (void)id;
}
static const struct wl_registry_listener registry_listener = {on_global, on_global_remove};

/* Answering pings keeps the compositor from treating the client as unresponsive. */
static void on_ping(void* data, struct xdg_wm_base* base, uint32_t serial) {
  (void)data;
  xdg_wm_base_pong(base, serial);
}
static const struct xdg_wm_base_listener wm_base_listener = {on_ping};

static void on_surface_configure(void* data, struct xdg_surface* xdg_surface, uint32_t serial) {
  (void)data;
  xdg_surface_ack_configure(xdg_surface, serial);
  configured = 1;
}
static const struct xdg_surface_listener surface_listener = {on_surface_configure};

/* A grey buffer in shared memory. */
static struct wl_buffer* grey_buffer(void) {
  const int stride = kSize * 4, bytes = stride * kSize;
  const int fd = memfd_create("qv-test-idle-inhibit", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, bytes) != 0) return NULL;
  void* pixels = mmap(NULL, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) return NULL;
  /* Every byte is 0x80, so in XRGB8888 each colour channel is at half strength, which gives mid
     grey. */
  memset(pixels, 0x80, bytes);
  munmap(pixels, bytes);
  /* libwayland sends the descriptor with the request, so closing this process's copy afterwards
     leaves the pool and buffer usable. */
  struct wl_shm_pool* pool = wl_shm_create_pool(shm, fd, bytes);
  struct wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, kSize, kSize, stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  close(fd);
  return buffer;
}

int main(void) {
  struct wl_display* display = wl_display_connect(NULL);
  if (!display) {
    fprintf(stderr, "qv-test-idle-inhibit: no Wayland compositor\n");
    return 1;
  }
  struct wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registry_listener, NULL);
  /* One roundtrip makes sure every global has been announced before main checks for the four it
     needs. */
  wl_display_roundtrip(display);
  if (!compositor || !shm || !wm_base || !inhibit_manager) {
    fprintf(stderr, "qv-test-idle-inhibit: the compositor lacks xdg-shell or idle-inhibit\n");
    return 1;
  }
  xdg_wm_base_add_listener(wm_base, &wm_base_listener, NULL);
  surface = wl_compositor_create_surface(compositor);
  struct xdg_surface* xdg_surface = xdg_wm_base_get_xdg_surface(wm_base, surface);
  xdg_surface_add_listener(xdg_surface, &surface_listener, NULL);
  struct xdg_toplevel* toplevel = xdg_surface_get_toplevel(xdg_surface);
  xdg_toplevel_set_title(toplevel, "qv-test-idle-inhibit");
  wl_surface_commit(surface);
  /* Dispatches until the first configure arrives, or stops if the connection fails. */
  while (!configured && wl_display_dispatch(display) >= 0) {
  }
  struct wl_buffer* buffer = grey_buffer();
  if (!buffer) return 1;
  wl_surface_attach(surface, buffer, 0, 0);
  wl_surface_commit(surface);
  struct zwp_idle_inhibitor_v1* inhibitor = zwp_idle_inhibit_manager_v1_create_inhibitor(inhibit_manager, surface);
  /* The roundtrip makes sure the compositor has handled the commit and the inhibitor before
     "inhibiting" is printed. */
  wl_display_roundtrip(display);
  printf("inhibiting\n");
  fflush(stdout);
  struct pollfd fds[2] = {{wl_display_get_fd(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  for (;;) {
    /* Flushing before each wait sends pending requests, such as pongs, which would otherwise wait
       in the buffer. */
    wl_display_flush(display);
    if (poll(fds, 2, -1) < 0) break;
    /* Any event on standard input, hangup included, leads to a read, and a read of end of file or
       an error ends the loop. */
    if (fds[1].revents) {
      char byte;
      if (read(STDIN_FILENO, &byte, 1) <= 0) break;
    }
    if (fds[0].revents && wl_display_dispatch(display) < 0) break;
  }
  /* The inhibitor is destroyed before the display disconnects, so the inhibition ends with the
     program. */
  zwp_idle_inhibitor_v1_destroy(inhibitor);
  wl_display_disconnect(display);
  return 0;
}
